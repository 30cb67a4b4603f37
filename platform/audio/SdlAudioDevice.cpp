/*
 * Plays the mixer through an SDL audio device. OpenSdlAudioDevice builds the object and calls
 * Open, which starts SDL audio if needed, opens the default device and unpauses it. From then on
 * SDL's thread calls Callback, which fills the buffer it is given from the mixer, so the mixer
 * must outlive the device.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <span>

namespace voralind {
namespace {

class SdlAudioDevice final : public IAudioDevice {
public:
    explicit SdlAudioDevice(AudioMixer& mixer) : _mixer(mixer) {}
    ~SdlAudioDevice() override
    {
        // SDL_Quit (by the window host) may already have closed the device and audio.
        if (_device != 0 && SDL_WasInit(SDL_INIT_AUDIO)) {
            SDL_CloseAudioDevice(_device);
        }
        // Only a subsystem that Open started is shut down here; one that was already running is
        // left to whoever started it.
        if (_ownsSubsystem && SDL_WasInit(SDL_INIT_AUDIO)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool Open()
    {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                Log::Warning("audio", Concat("No sound: ", SDL_GetError()));
                return false;
            }
            _ownsSubsystem = true;
        }
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (_device == 0) {
            Log::Warning("audio", Concat("No sound device: ", SDL_GetError()));
            return false;
        }
        // Frequency is the one setting SDL may change, so the samples stay stereo floats as
        // Callback assumes. The rate is set before unpausing, so the first Mix already uses it.
        _mixer.SetSampleRate(have.freq);
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    bool IsSilent() const override { return false; }
    void Advance(float) override {} // SDL's thread pulls the mix as the card needs it

private:
    static void Callback(void* userdata, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlAudioDevice*>(userdata);
        // NOTE: runs on SDL's audio thread; it touches only the mixer, which locks.
        self->_mixer.Mix(std::span<float>(reinterpret_cast<float*>(stream), size_t(length) / sizeof(float)));
    }

    AudioMixer& _mixer;
    SDL_AudioDeviceID _device = 0;
    bool _ownsSubsystem = false;
};

} // namespace

std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(AudioMixer& mixer)
{
    auto device = std::make_unique<SdlAudioDevice>(mixer);
    // On failure the destructor still runs and shuts down an audio subsystem that Open had
    // started.
    if (!device->Open()) {
        return nullptr;
    }
    return device;
}

} // namespace voralind
