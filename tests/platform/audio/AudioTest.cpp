// Audio: WAV clips, channels on the silent device of the headless host, the mixer.
// Ideas for future tests: the SDL device under a dummy driver; very long clips.
#include "platform/Audio.h"
#include "platform/Core.h"
#include "platform/assets/AssetLoading.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempAssetRoot.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace voralind::testing {
namespace {

// Builds WAV files byte by byte and sample buffers in memory, then checks decoding, mixing and
// playback against values worked out by hand. The decoding tests feed those bytes to the clip
// loader, while the mixer tests call Mix directly and read its interleaved output. The source
// tests share a fixture with an empty scene and one source: they step game time, then read the
// source's state or what the silent device took in. The last test opens a device whose own thread
// does the pulling.
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    // Low byte first, as RIFF stores numbers: 22050 (0x5622) becomes 0x22, 0x56.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    // The low half goes first, so 44100 (0xAC44) is written as 44 AC 00 00.
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* tag)
{
    // Copies exactly four characters and no terminator, so a shorter tag needs padding, as the
    // space in "fmt " does.
    for (int i = 0; i < 4; ++i) {
        b.push_back(uint8_t(tag[i]));
    }
}

// A WAV file with the given coding and raw sample bytes.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& samples, bool extraChunk = false)
{
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0); // size, fixed below
    PutTag(b, "WAVE");
    // Puts a chunk the reader has no use for ahead of the format, so the reader has to walk the
    // chunks instead of relying on fixed offsets.
    if (extraChunk) {
        PutTag(b, "LIST");
        Put32(b, 3); // odd: padded to 4
        // Three bytes of content and one pad byte. The size field says 3, yet the next chunk
        // starts 4 bytes on.
        for (uint8_t v : {1, 2, 3, 0}) {
            b.push_back(v);
        }
    }
    PutTag(b, "fmt ");
    // Size of the format body below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    // Bytes per frame, in whole-number division: 16-bit stereo gives 4, while the 12-bit case
    // gives 1 and the 4-bit case 0.
    Put16(b, uint16_t(channels * bits / 8));
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, uint32_t(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    // The RIFF size leaves out its own tag and size field. With 4 sample bytes and no extra chunk
    // the file has 48 bytes and the field says 40.
    const uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

TEST(AudioClipTest, ReadsEveryCoding)
{
    struct Case {
        const char* name;
        uint16_t format;
        uint16_t bits;
        std::vector<uint8_t> bytes; // two samples: full negative-ish and half positive
        float first;
        float second;
    };
    float f1 = -1.0f;
    float f2 = 0.5f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &f1, 4);
    std::memcpy(floats.data() + 4, &f2, 4);
    // Full scale maps to 1.0. Eight-bit samples are unsigned around 128, so 0 gives -128/128 = -1
    // and 192 gives 64/128 = 0.5. The wider integers are signed and low byte first: 0x8000 is
    // -32768/32768 = -1 and 0x4000 is 0.5. Format 3 holds floats, which come through unscaled.
    const Case cases[] = {
        {"8-bit", 1, 8, {0, 192}, -1.0f, 0.5f},
        {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"32-bit", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0x40}, -1.0f, 0.5f},
        {"float", 3, 32, floats, -1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // The last argument adds the odd-sized chunk, so each coding is also read from behind a
        // padded chunk.
        const auto clip = AudioClip::LoadWav(Wav(c.format, 1, 22050, c.bits, c.bytes, true), c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        ASSERT_EQ(clip->FrameCount(), 2) << c.name;
        EXPECT_NEAR(clip->Sample(0, 0), c.first, 1e-6f) << c.name;
        EXPECT_NEAR(clip->Sample(1, 0), c.second, 1e-6f) << c.name;
    }
}

TEST(AudioClipTest, StereoKeepsBothChannels)
{
    // Four bytes make one frame of two samples: 0x4000 is the left value 0.5, and 0xC000 is
    // -16384, the right value -0.5.
    const auto clip = AudioClip::LoadWav(Wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), "stereo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 1);
    EXPECT_NEAR(clip->Sample(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(clip->Sample(0, 1), -0.5f, 1e-6f);
    // Length counts frames, not samples; counting samples would double it for stereo.
    EXPECT_NEAR(clip->Length(), 1.0f / 44100.0f, 1e-9f);
}

TEST(AudioClipTest, BadFilesAreLoggedAndGiveNothing)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    std::vector<uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With no samples the data chunk is just its 8-byte header, so this leaves a file that ends
    // after a valid format chunk.
    noData.resize(noData.size() - 8); // drop the data chunk header
    const Case cases[] = {
        {"empty", {}, "no RIFF/WAVE header"},
        {"text", std::vector<uint8_t>(40, 'x'), "no RIFF/WAVE header"},
        {"no data", noData, "no data chunk"},
        {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "unsupported coding"},
        {"adpcm", Wav(2, 1, 8000, 4, {0, 0}), "unsupported coding"},
        {"no rate", Wav(1, 1, 0, 16, {0, 0}), "no channels or no rate"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged for an earlier file cannot satisfy a
        // later check.
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadWav(c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Not a usable WAV file: ") + c.name + " (" + c.why + ")"))
            << c.name;
    }
}

TEST(AudioClipTest, ClipsByResourcePathLoadOnceAndMissingOnesAreLogged)
{
    TempAssetRoot assets({"Sounds"});
    assets.WriteBytes("Sounds/Tick.wav", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}));
    LogCapture log;
    const AudioClipPtr tick = Assets::LoadClip("Sounds/Tick.wav");
    ASSERT_NE(tick, nullptr);
    // The clip's name is the path without its folder and extension.
    EXPECT_EQ(tick->Name(), "Tick");
    EXPECT_EQ(tick->FrameCount(), 2);
    EXPECT_EQ(Assets::LoadClip("Sounds/Tick.wav"), tick) << "shared, not read again";
    EXPECT_EQ(Assets::LoadClip("Sounds/Tock.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound not found: "));
    Assets::ClearCache();
    EXPECT_NE(Assets::LoadClip("Sounds/Tick.wav"), tick) << "forgotten with the other assets";
}

TEST(AudioClipTest, CutShortFileKeepsWhatIsThere)
{
    std::vector<uint8_t> bytes = Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40, 0x00, 0x40});
    // The header still announces 6 sample bytes but 3 remain: one whole 16-bit sample and a stray
    // byte, which is dropped. Unlike the bad files above, this gives a clip and a warning.
    bytes.resize(bytes.size() - 3); // one and a half samples lost
    LogCapture log;
    const auto clip = AudioClip::LoadWav(bytes, "short");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut short"));
}

TEST(AudioMixerTest, PitchChangesTheRateThroughTheClip)
{
    std::vector<float> ramp(100);
    // Each sample's value encodes its own index, so an output value tells which clip position was
    // read.
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = float(i) / 100.0f;
    }
    const auto clip = AudioClip::FromSamples("ramp", 1000, 1, ramp);
    AudioMixer mixer(1000);
    const uint64_t normal = mixer.Start(clip, {});
    // Ten stereo frames, left and right interleaved, so frame i has its left value at 2 * i. Clip
    // and mixer share one rate, so pitch 1 advances one sample per frame.
    std::vector<float> out(2 * 10);
    mixer.Mix(out);
    EXPECT_NEAR(out[2 * 3], 0.03f, 1e-6f); // frame 3, left
    EXPECT_NEAR(out[2 * 3 + 1], 0.03f, 1e-6f); // mono goes to both sides
    EXPECT_DOUBLE_EQ(mixer.Position(normal), 10.0);
    mixer.Stop(normal);
    const uint64_t fast = mixer.Start(clip, {.pitch = 2.0f});
    // Mix replaces what the buffer held. Frame 3 now reads sample 6, giving 0.06; adding to the
    // old 0.03 would give 0.09.
    mixer.Mix(out);
    EXPECT_NEAR(out[2 * 3], 0.06f, 1e-6f);
    EXPECT_DOUBLE_EQ(mixer.Position(fast), 20.0);
    // A new pitch changes the step and leaves the position alone: 20 + 10 × 0.5 = 25. Frame 1 then
    // reads position 20.5, halfway between 0.20 and 0.21.
    mixer.SetPitch(fast, 0.5f);
    mixer.Mix(out);
    EXPECT_DOUBLE_EQ(mixer.Position(fast), 25.0);
    EXPECT_NEAR(out[2 * 1], 0.205f, 1e-6f); // between samples 20 and 21
}

TEST(AudioMixerTest, OnePassVoicesEndLoopingOnesWrap)
{
    const auto clip = AudioClip::FromSamples("short", 1000, 1, std::vector<float>(10, 0.25f));
    AudioMixer mixer(1000);
    const uint64_t once = mixer.Start(clip, {});
    const uint64_t looped = mixer.Start(clip, {.volume = 0.5f, .loop = true});
    // One mix of 25 frames outlasts the 10-sample clip, so the end and both wraps fall inside a
    // single call. The looping voice finishes at 25 - 2 × 10 = 5.
    std::vector<float> out(2 * 25);
    mixer.Mix(out);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Position(looped), 5.0, 1e-9);
    // Voices add up: 0.25 from the single pass plus 0.25 × 0.5 from the loop. By frame 15 the
    // first has ended, leaving 0.125.
    EXPECT_NEAR(out[2 * 5], 0.375f, 1e-6f);  // both voices
    EXPECT_NEAR(out[2 * 15], 0.125f, 1e-6f); // the looped one alone
}

class AudioSourceTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
        source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        // Keeps activation from starting a sound by itself, so each test decides when playback
        // begins.
        source->SetPlayOnAwake(false);
        tone = Tone("tone", 1.0f);
    }
    static AudioClipPtr Tone(const char* name, float seconds)
    {
        // The length is in samples at 8000 Hz: 0.2 seconds gives 1600.
        std::vector<float> s(size_t(8000 * seconds));
        for (size_t i = 0; i < s.size(); ++i) {
            s[i] = 0.5f * std::sin(float(i) * 0.3f);
        }
        return AudioClip::FromSamples(name, 8000, 1, s);
    }
    NullAudioDevice* Device() { return AudioSystem::Of(GetEngine()).SilentDevice(); }

    AudioSource* source = nullptr;
    AudioClipPtr tone;
};

TEST_F(AudioSourceTest, HeadlessHostIsSilentButKeepsTime)
{
    source->SetClip(tone);
    source->Play();
    EXPECT_TRUE(AudioSystem::Of(GetEngine()).IsSilent());
    Game().StepSeconds(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
    ASSERT_NE(Device(), nullptr);
    EXPECT_GT(Device()->LastPeak(), 0.1f); // what would have been heard
    // 0.5 + 0.6 seconds runs past the end of the one-second tone. The peak then reads 0, so it
    // describes the latest mix and is not a running maximum.
    Game().StepSeconds(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Device()->LastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, TheSilentDeviceRecordsWhatWouldBeHeard)
{
    // A constant signal makes each recorded value predictable, 0.4 × 0.5 = 0.2, so the first and
    // last values show a gap or fade at either end.
    source->SetClip(AudioClip::FromSamples("Flat", 8000, 1, std::vector<float>(8000, 0.4f)));
    source->SetVolume(0.5f);
    source->SetLoop(true);
    ASSERT_NE(Device(), nullptr);
    // Recording starts before Play so that the first recorded frame already holds sound.
    Device()->StartRecording();
    source->Play();
    Game().StepSeconds(0.25f);
    const std::vector<float> heard = Device()->StopRecording();
    EXPECT_FALSE(Device()->IsRecording());
    const int rate = AudioSystem::Of(GetEngine()).Mixer().SampleRate();
    ASSERT_EQ(heard.size(), size_t(rate / 4) * 2) << "a quarter second, both channels";
    EXPECT_NEAR(heard.front(), 0.2f, 1e-5f);
    EXPECT_NEAR(heard.back(), 0.2f, 1e-5f);
    // The loop goes on sounding here with recording off. Neither this stretch nor the earlier
    // recording may turn up in the next one.
    Game().StepSeconds(0.1f);
    Device()->StartRecording();
    EXPECT_TRUE(Device()->StopRecording().empty()) << "a new recording starts empty";
}

// Pitch scales the rate: after 0.25 s of game time the clip is 0.25 × pitch seconds in.
class AudioPitchTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

// Time is the position in the clip, not the time since Play: at pitch 2 it reads 0.5 after a
// quarter second. Even that case stays inside the one-second tone, so no run meets the clip's end.
TEST_P(AudioPitchTest, PitchChangesThePlaybackRate)
{
    const float pitch = GetParam();
    source->SetClip(tone);
    source->SetPitch(pitch);
    source->Play();
    Game().StepSeconds(0.25f);
    EXPECT_NEAR(source->Time(), 0.25f * pitch, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitchTest, ::testing::Values(0.5f, 1.0f, 1.15f, 1.3f, 2.0f));

TEST_F(AudioSourceTest, PitchChangeAppliesToTheSoundPlaying)
{
    source->SetClip(tone);
    source->Play();
    Game().StepSeconds(0.25f);
    source->SetPitch(2.0f);
    Game().StepSeconds(0.25f);
    // 0.25 at normal speed plus 0.25 × 2. A pitch read only at Play would give 0.5.
    EXPECT_NEAR(source->Time(), 0.75f, 2e-3f);
}

TEST_F(AudioSourceTest, PlayCutsThePreviousSound)
{
    const AudioClipPtr other = Tone("other", 1.0f);
    source->SetClip(tone);
    source->Play();
    Game().StepSeconds(0.3f);
    source->SetClip(other);
    source->Play();
    // Checked before any step, so the old voice must be gone by the time Play returns.
    EXPECT_EQ(AudioSystem::Of(GetEngine()).Mixer().VoiceCount(), 1);
    Game().StepSeconds(0.1f);
    EXPECT_NEAR(source->Time(), 0.1f, 2e-3f);
    source->Play(); // the same clip again restarts it
    EXPECT_EQ(AudioSystem::Of(GetEngine()).Mixer().VoiceCount(), 1);
    // Exactly zero, because nothing has been mixed since the restart.
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlap)
{
    const AudioClipPtr click = Tone("click", 0.2f);
    source->PlayOneShot(click);
    Game().StepSeconds(0.05f);
    source->PlayOneShot(click);
    EXPECT_EQ(source->OneShotCount(), 2);
    EXPECT_FALSE(source->IsPlaying()); // one-shots are not the channel's clip
    // The second click began at 0.05 s and ends at 0.25 s. This step reaches 0.35 s, when both
    // have finished and are no longer counted.
    Game().StepSeconds(0.3f);
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, LoopRepeatsUntilStopped)
{
    source->SetClip(Tone("loop", 0.2f));
    source->SetLoop(true);
    source->Play();
    Game().StepSeconds(1.0f);
    EXPECT_TRUE(source->IsPlaying());
    // Five passes of the 0.2 s clip have gone by, and Time still reports the position within one
    // pass.
    EXPECT_LT(source->Time(), 0.2f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->SetLoop(false); // applies to the sound playing
    // Longer than the one pass left, so the sound ends only if the running voice picked up the new
    // loop setting.
    Game().StepSeconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition)
{
    source->SetClip(tone);
    source->Play();
    Game().StepSeconds(0.2f);
    source->Pause();
    // IsPlaying is false for a paused source too, so it cannot tell a pause from a stop; the kept
    // Time can.
    EXPECT_FALSE(source->IsPlaying());
    Game().StepSeconds(0.5f);
    EXPECT_NEAR(source->Time(), 0.2f, 2e-3f);
    source->UnPause();
    Game().StepSeconds(0.1f);
    EXPECT_NEAR(source->Time(), 0.3f, 2e-3f);
}

TEST_F(AudioSourceTest, InactiveChannelIsSilent)
{
    source->SetClip(tone);
    source->Play();
    source->GameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Both calls are ignored while the object is inactive, so nothing is queued as a one-shot
    // either.
    source->Play();
    source->PlayOneShot(tone);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled)
{
    AudioSource* other = SceneObject::Create("Music")->AddComponent<AudioSource>();
    EXPECT_FALSE(other->IsPlaying()); // no clip yet
    other->SetClip(tone);
    // Play-on-awake keeps its default here and is tied to enabling: the first enable had no clip
    // to play, and this second one finds the tone.
    other->SetEnabled(false);
    other->SetEnabled(true);
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioSourceTest, NoClipPlaysNothing)
{
    source->Play();
    Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

// SDL's dummy driver plays nothing but pulls the mix from its own thread like a sound
// card, so the device's thread and the mixer's lock are exercised without hardware.
TEST(SdlAudioDeviceTest, DeviceThreadPullsTheMix)
{
    // Must be set before the device is opened, because SDL picks its driver when audio starts up.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the device, so it is destroyed after it, even if an assertion leaves the
    // test early. The device's thread reads from this mixer.
    AudioMixer mixer;
    std::unique_ptr<IAudioDevice> device = OpenSdlAudioDevice(mixer);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsSilent());
    // Five seconds long, so the voice cannot run out between two polls 10 ms apart.
    const auto clip = AudioClip::FromSamples("long", 8000, 1, std::vector<float>(8000 * 5, 0.1f));
    const uint64_t voice = mixer.Start(clip, {});
    // Wait (at most 5 s of wall time) for the device's thread to play some of it.
    for (int i = 0; i < 500 && mixer.Position(voice) == 0.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(mixer.Position(voice), 0.0);
    // Closes the device while the mixer still exists and before the environment is restored for
    // later tests in the process.
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace voralind::testing
