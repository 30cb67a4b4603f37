/*
 * Ties one mixer and one output device to an engine and advances the device from a frame hook. Of
 * returns the engine's system or creates and installs it, while Find only looks. The shared slot
 * holds a weak pointer, so it does not keep the system alive by itself.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Engine.h"

#include <SDL.h>

namespace voralind {
namespace {

std::weak_ptr<AudioSystem>& Slot()
{
    static std::weak_ptr<AudioSystem> slot;
    return slot;
}

} // namespace

AudioSystem& AudioSystem::Of(Engine& engine)
{
    std::shared_ptr<AudioSystem> system = Slot().lock();
    if (system && &system->_engine == &engine) {
        return *system;
    }
    system = std::make_shared<AudioSystem>(engine);
    Slot() = system;
    system->Install(system);
    return *system;
}

AudioSystem* AudioSystem::Find(const Engine& engine)
{
    std::shared_ptr<AudioSystem> system = Slot().lock();
    return (system && &system->_engine == &engine) ? system.get() : nullptr;
}

AudioSystem::AudioSystem(Engine& engine) : _engine(engine), _mixer(std::make_unique<AudioMixer>())
{
    // The window host runs SDL's video; only then is there a player to hear anything.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        _device = OpenSdlAudioDevice(*_mixer);
    }
    // A device is set in either case, so Step can call it without a check.
    if (!_device) {
        _device = std::make_unique<NullAudioDevice>(*_mixer);
    }
}

// The device works on the mixer, so it must go first.
AudioSystem::~AudioSystem() { _device.reset(); }

void AudioSystem::Install(const std::shared_ptr<AudioSystem>& self)
{
    // The captured self is a strong reference, unlike the slot's.
    _engine.AddFrameHook(FramePhase::Animate, [self](float) { self->Step(self->_engine.UnscaledDeltaTime()); });
}

void AudioSystem::Step(float unscaledSeconds) { _device->Advance(unscaledSeconds); }

} // namespace voralind
