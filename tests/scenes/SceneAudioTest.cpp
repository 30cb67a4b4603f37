// The scenes' sound objects with the game's own clips: buttons that click, the
// instruments' loops reaching the sound manager, the background audio travelling, and
// the mix of a click over the wheel's hum and the music staying clear of clipping.
//
// Ideas for future tests: the store scene's background audio once that scene exists.
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Core.h"
#include "scenes/SceneAudio.h"
#include "scenes/Scenes.h"
#include "scenes/workshop/UiKit.h"
#include "services/AudioTraveller.h"
#include "services/ClickSound.h"
#include "services/SoundManager.h"
#include "surface/InstrumentSounds.h"
#include "tests/support/GameTest.h"
#include "tests/support/WorkshopSceneTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace voralind::testing {
namespace {

// 16-bit stereo PCM, to listen to what the test heard.
void WriteWav(const std::string& path, const std::vector<float>& stereo, int rate)
{
    // The stream takes raw bytes in the machine's own order, so the header comes out right on a
    // little-endian machine, which is the order a RIFF file uses.
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The vector counts single samples of both channels, not frames, and each becomes two bytes:
    // one second at 48000 Hz is 96000 floats and 192000 bytes.
    const auto bytes = uint32_t(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make the 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(uint32_t(rate));
    // Bytes per second: a frame is two channels of two bytes, so 48000 Hz gives 192000. The block
    // size of 4 below has to agree with it.
    u32(uint32_t(rate) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : stereo) {
        // The clamp comes before the scaling because a sample of 2.0 would become 65534, which as
        // a 16-bit value wraps round to -2, nearly silence instead of full loudness.
        u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    }
}

class WorkshopAudioTest : public WorkshopSceneTest {
protected:
    // The loop and the sink sit behind static calls and would outlive this test. The loop is
    // stopped while the sink is still set, and both come before the base tears its scene down.
    void TearDown() override
    {
        InstrumentSounds::StopLoop();
        InstrumentSounds::SetSink(nullptr);
        WorkshopSceneTest::TearDown();
    }
};

TEST_F(WorkshopAudioTest, StartingTheKnifeWhileTheBrushPlaysReplacesTheLoop)
{
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Taken once and used for both loops: seeing the second clip on this same source is what shows
    // that the knife replaced the brush instead of sounding beside it.
    AudioSource* loop = sound->LoopingChannel();
    InstrumentSounds::PlayLoop(InstrumentLoop::Brush1);
    EXPECT_EQ(loop->Clip(), sound->GetSound(EnumSounds::Brush1));
    EXPECT_TRUE(loop->IsPlaying());
    InstrumentSounds::PlayLoop(InstrumentLoop::Cutting);
    // Without this check a missing cutting clip could pass the next comparison as null equal to
    // null.
    ASSERT_NE(sound->GetSound(EnumSounds::Cutting), nullptr);
    EXPECT_EQ(loop->Clip(), sound->GetSound(EnumSounds::Cutting));
    EXPECT_TRUE(loop->IsPlaying());
    InstrumentSounds::StopLoop();
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(WorkshopAudioTest, EveryButtonClicksWithTheGamesClick)
{
    const std::vector<ClickSound*> clicks = FindObjectsOfType<ClickSound>(true);
    ASSERT_FALSE(clicks.empty());
    for (ClickSound* click : clicks) {
        ASSERT_NE(click->Sound(), nullptr) << click->GameObject().Name();
        EXPECT_EQ(click->Sound()->Name(), "Click1");
        EXPECT_NE(click->GetComponent<Button>(), nullptr) << click->GameObject().Name();
    }
    // The loop above accepts whatever set of buttons has a click, so these four are looked for by
    // name.
    for (const char* name : {"Done", "Undo", "Tips", "Bake"}) {
        SceneObject* button = nullptr;
        for (ClickSound* click : clicks) {
            // Keeps the match found so far, so the pointer is still null after the loop when no
            // click sound sits on an object of this name.
            button = click->GameObject().Name() == name ? &click->GameObject() : button;
        }
        EXPECT_NE(button, nullptr) << name << " clicks";
    }
}

TEST_F(WorkshopAudioTest, TheBackgroundMusicPlaysTravelsAndStaysSingle)
{
    const std::vector<SceneObject*> first = FindGameObjectsWithTag(AudioTraveller::AudioSourceTag);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first.front()->IsPersistent());
    AudioSource* music = first.front()->GetComponent<AudioSource>();
    EXPECT_TRUE(music->Loop());
    ASSERT_NE(music->Clip(), nullptr) << "the committed music is missing";
    EXPECT_GT(music->Clip()->Length(), 30.0f);
    EXPECT_TRUE(music->IsPlaying());
    NullAudioDevice* device = AudioSystem::Of(GetEngine()).SilentDevice();
    ASSERT_NE(device, nullptr);
    device->StartRecording();
    Game().StepSeconds(0.5f);
    const std::vector<float> heard = device->StopRecording();
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.01f) << "the music is heard";
    // The same scene is loaded again and brings its own background audio. The count below shows
    // that one is left, and the pointer comparison that it is the first one and not its
    // replacement.
    Game().LoadScene(WorkshopSceneIndex);
    Step();
    const std::vector<SceneObject*> again = FindGameObjectsWithTag(AudioTraveller::AudioSourceTag);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front(), first.front());
}

// The background audio as the scenes author it, over a clip that sounds only at its
// opening: once the survivor is past it, anything heard comes from a fresh start.
class BackgroundAudioTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (int index : {0, 1}) {
            // Each scene holds just the background audio, so whatever the device records comes
            // from this clip. Two indexes let a test both reload a scene and change to another.
            GetEngine().RegisterScene(index, "scene" + std::to_string(index),
                                      [this](Engine& e) { SceneAudio::BackgroundAudio(e, opening); });
        }
    }
    void Load(int index)
    {
        Game().LoadScene(index);
        Step(); // the travellers start
    }
    NullAudioDevice& Device() { return *AudioSystem::Of(GetEngine()).SilentDevice(); }
    // Measures the distance from zero, so a negative swing counts as much as a positive one. An
    // empty recording gives 0, the same as silence.
    static float PeakOf(const std::vector<float>& heard)
    {
        float peak = 0.0f;
        for (float s : heard) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }

    // Ten seconds at 8 kHz, loud for the first 0.2 s and silent after.
    const AudioClipPtr opening = [] {
        // The lengths follow from the 8000 Hz rate given below: 80000 / 8000 is 10 s, and 1600 /
        // 8000 is the loud 0.2 s.
        std::vector<float> samples(80000, 0.0f);
        std::fill(samples.begin(), samples.begin() + 1600, 0.5f);
        return AudioClip::FromSamples("Opening", 8000, 1, std::move(samples));
    }();
};

TEST_F(BackgroundAudioTest, TheFirstScenesBackgroundStartsInItsFirstFrame)
{
    // Recording begins before the load, so sound from the scene's very first frame is included.
    Device().StartRecording();
    Load(0);
    const std::vector<SceneObject*> backgrounds = FindGameObjectsWithTag(AudioTraveller::AudioSourceTag);
    ASSERT_EQ(backgrounds.size(), 1u);
    AudioSource* channel = backgrounds.front()->GetComponent<AudioSource>();
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_TRUE(channel->Loop());
    EXPECT_FLOAT_EQ(channel->Volume(), SceneAudio::BackgroundVolume);
    Step(2);
    // The opening is a flat 0.5, so the peak is that value times the channel's volume. A second
    // copy mixed over it would push the peak higher.
    EXPECT_NEAR(PeakOf(Device().StopRecording()), 0.5f * SceneAudio::BackgroundVolume, 1e-4f);
}

TEST_F(BackgroundAudioTest, TheCopyInAReloadedSceneNeverSounds)
{
    Load(0);
    // One second is beyond the 0.2 s opening and far from the 10 s end, so the few frames stepped
    // below do not bring the loop round to the loud part again.
    Game().StepSeconds(1.0f); // the survivor is past its opening
    // In turn a reload of the scene already up, a change to the other scene, and a reload of that
    // one.
    for (int index : {0, 1, 1}) {
        Device().StartRecording();
        Load(index);
        Step(3);
        // An exact zero is expected because the survivor is playing samples of 0.0, so even a
        // single frame of a copy's opening would show.
        EXPECT_EQ(PeakOf(Device().StopRecording()), 0.0f) << "the copy in scene " << index << " started its clip";
        EXPECT_EQ(FindGameObjectsWithTag(AudioTraveller::AudioSourceTag).size(), 1u);
    }
}

class SoundMixTest : public GameTest {};

TEST_F(SoundMixTest, ClicksOverTheWheelsHumAndTheMusicStayClearOfClipping)
{
    // Filled in while the scene is built and used again after the recording, to look at the
    // button's own channel.
    Button* button = nullptr;
    LoadScene([&](Engine& e) {
        SceneAudio::SoundManagerObject(e);
        SceneAudio::BackgroundAudio(e);
        SceneObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        button = UiKit::CapsuleButton(e, "Next", *canvas, {0.5f, 0.5f}, {400, 160}, {0, 0}, "NEXT", Color::White());
    });
    Step();
    NullAudioDevice* device = AudioSystem::Of(GetEngine()).SilentDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    SoundManager::Instance()->PlaySoundLooping(EnumSounds::GonchKrug);
    device->StartRecording();
    Game().StepSeconds(0.5f);
    for (int i = 0; i < 4; ++i) { // presses 0.3 s apart, then two overlapping ones
        // The point has to fall on the button, which is anchored at the middle of the canvas.
        Game().Tap({270, 480});
        // The waits are 0.3, 0.3, 0.02 and 0.02 s, so the last two clicks and the Click2 after
        // them pile up on the hum and the music, where clipping is likeliest.
        Game().StepSeconds(i < 2 ? 0.3f : 0.02f);
    }
    SoundManager::Instance()->PlaySoundOnce(EnumSounds::Click2, 1.0f);
    Game().StepSeconds(1.0f);
    const std::vector<float> heard = device->StopRecording();
    EXPECT_EQ(button->GetComponent<ClickSound>()->Channel()->Clip()->Name(), "Click1");

    // 192000 samples are 2 s of stereo at 48 kHz. The waits add up to 2.14 s before the taps' own
    // frames, so a shorter recording has lost sound. It also keeps the division below from meeting
    // an empty list.
    ASSERT_GT(heard.size(), size_t(48000 * 2 * 2));
    float peak = 0.0f;
    double energy = 0.0;
    for (float s : heard) {
        peak = std::max(peak, std::fabs(s));
        energy += double(s) * double(s);
    }
    const double rms = std::sqrt(energy / double(heard.size()));
    const std::string path = ::testing::TempDir() + "click-over-wheel.wav";
    WriteWav(path, heard, AudioSystem::Of(GetEngine()).Mixer().SampleRate());
    std::printf("mix: peak %.3f, rms %.3f, written to %s\n", peak, rms, path.c_str());
    // Since the mixer holds its output at 1, a clipped mix would read as 1 and not above it. The
    // limit therefore has to lie below 1.
    EXPECT_LT(peak, 0.98f) << "the mix clips (the mixer holds it at 1)";
    EXPECT_GT(peak, 0.5f) << "the clicks are heard over the hum";
    // The peak catches short clicks, while the mean over the whole recording hardly moves with
    // them and so speaks for the steady sound underneath.
    EXPECT_GT(rms, 0.05) << "the hum is heard";
}

} // namespace
} // namespace voralind::testing
