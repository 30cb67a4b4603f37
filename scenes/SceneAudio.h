// The sound objects every scene authors: its sound manager, the background audio that
// travels across scene loads, and the clicks of its buttons. A scene builder calls
// SoundManagerObject and BackgroundAudio once each; whichever scene loads first keeps
// its background audio for the rest of the process.
#pragma once

#include "platform/Audio.h"

#include <string_view>

namespace voralind {

class Engine;
class SceneObject;

namespace SceneAudio {

// The background audio's clip and loudness.
inline constexpr std::string_view BackgroundClipPath = "Music/Background.wav";
inline constexpr float BackgroundVolume = 0.35f; // under the work sounds and clicks

// The manager with its one-shot and looping channels and the clips in assets/Sounds/.
SceneObject* SoundManagerObject(Engine& engine);
// The looping background audio with its traveller (tagged "AudioSource"). Without the
// clip the object is still there and silent (logged once per process).
SceneObject* BackgroundAudio(Engine& engine);
// The same object over the given clip (null: silent).
SceneObject* BackgroundAudio(Engine& engine, AudioClipPtr clip);
// Sends the instruments' loops (InstrumentSounds) to the scene's sound manager: the
// loop playing is stopped before the next starts; with no manager nothing sounds.
void RouteInstrumentSounds();
// The buttons' click ("Sounds/Click1.wav"), loaded once; null when it is missing.
AudioClipPtr ButtonClickClip();

} // namespace SceneAudio
} // namespace voralind
