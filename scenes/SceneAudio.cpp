#include "scenes/SceneAudio.h"

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Core.h"
#include "services/AudioTraveller.h"
#include "services/SoundManager.h"
#include "surface/InstrumentSounds.h"

#include <filesystem>

namespace voralind::SceneAudio {
namespace {

// The clip when its file is there, else null without an error: missing sounds are
// content still to come, not broken data.
AudioClipPtr OptionalClip(std::string_view path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(Resources::AssetPath(path), error)) {
        return nullptr;
    }
    return Assets::LoadClip(path);
}

} // namespace

SceneObject* SoundManagerObject(Engine& engine)
{
    SceneObject* object = engine.CreateObject("SoundManager");
    for (int i = 0; i < 2; ++i) {
        object->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    }
    object->AddComponent<SoundManager>()->SetSounds(SoundManager::LoadSounds());
    return object;
}

SceneObject* BackgroundAudio(Engine& engine)
{
    AudioClipPtr clip = OptionalClip(BackgroundClipPath);
    static bool reported = false;
    if (!clip && !reported) {
        reported = true;
        Log::Message("sound", Concat("No background audio at ", BackgroundClipPath, "; the background stays silent"));
    }
    return BackgroundAudio(engine, std::move(clip));
}

SceneObject* BackgroundAudio(Engine& engine, AudioClipPtr clip)
{
    SceneObject* object = engine.CreateObject("BackgroundAudio");
    object->SetTag(std::string(AudioTraveller::AudioSourceTag));
    auto* channel = object->AddComponent<AudioSource>();
    channel->SetClip(std::move(clip));
    channel->SetLoop(true);
    channel->SetVolume(BackgroundVolume);
    // The traveller starts it once it knows this object is the survivor: a copy in a
    // reloaded scene must not sound even for the frame before it goes.
    channel->SetPlayOnAwake(false);
    object->AddComponent<AudioTraveller>();
    return object;
}

void RouteInstrumentSounds()
{
    InstrumentSounds::SetSink([](InstrumentLoop loop) {
        SoundManager* sound = SoundManager::Instance();
        if (!sound) {
            return;
        }
        sound->StopLooping();
        switch (loop) {
        case InstrumentLoop::Brush1: sound->PlaySoundLooping(EnumSounds::Brush1); break;
        case InstrumentLoop::Cutting: sound->PlaySoundLooping(EnumSounds::Cutting); break;
        case InstrumentLoop::None: break;
        }
    });
}

AudioClipPtr ButtonClickClip() { return OptionalClip("Sounds/Click1.wav"); }

} // namespace voralind::SceneAudio
