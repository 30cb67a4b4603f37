// AudioSystem: the sound of one engine: a mixer and the device it plays on. In the
// window host (SDL's video is running) it opens SDL's audio device; in the headless host,
// or when no device can be opened, it mixes into the null device, silent but keeping
// time. Made on first use; lives as long as the engine. Each frame (animation phase) the
// null device mixes that frame's real time.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

#include <memory>

namespace voralind {

class Engine;

class AudioSystem {
public:
    static AudioSystem& Of(Engine& engine);
    static AudioSystem* Find(const Engine& engine);

    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    Engine& GetEngine() const { return _engine; }

    AudioMixer& Mixer() { return *_mixer; }
    IAudioDevice& Device() { return *_device; }
    bool IsSilent() const { return _device->IsSilent(); }
    // The null device when silent (tests read what would have been heard), else null.
    NullAudioDevice* SilentDevice() { return dynamic_cast<NullAudioDevice*>(_device.get()); }

    void Step(float unscaledSeconds);

private:
    void Install(const std::shared_ptr<AudioSystem>& self);

    Engine& _engine;
    std::unique_ptr<AudioMixer> _mixer; // outlives the device (declared first)
    std::unique_ptr<IAudioDevice> _device;
};

} // namespace voralind
