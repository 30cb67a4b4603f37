// The sound manager: its two channels, the looping work sound, one-shots cutting each
// other off, pitch as heard, names from authored controls and missing clips.
//
// Ideas for future tests: a manager in each of two scenes loaded one after the other.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Core.h"
#include "services/SoundManager.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Builds a manager on an object with a chosen number of audio channels and a chosen sound table,
// then checks which channel plays what. One-shots go to the first channel and the loop to the
// second, so a new sound replaces the one before it on its own channel and leaves the other
// channel alone. Warnings counts logged warnings that contain a text, and VoicesSounding counts
// what the engine's mixer is playing. The timed tests rely on Clip lasting half a second, 4000
// samples at 8 kHz.
class SoundManagerTest : public GameTest {
protected:
    // The channels are added before the manager so that it finds them. With fewer than two the
    // manager's object destroys itself, so the returned pointer must not be used after the next
    // step.
    SoundManager* Build(int channels, std::vector<Sound> sounds = {})
    {
        SoundManager* manager = nullptr;
        LoadScene([&](Engine& e) {
            SceneObject* object = e.CreateObject("Sound");
            for (int i = 0; i < channels; ++i) {
                // Channels that started by themselves would upset the checks on what is playing.
                object->AddComponent<AudioSource>()->SetPlayOnAwake(false);
            }
            manager = object->AddComponent<SoundManager>();
            manager->SetSounds(std::move(sounds));
        });
        return manager;
    }
    static AudioClipPtr Clip(const char* name) { return AudioClip::FromSamples(name, 8000, 1, std::vector<float>(4000, 0.2f)); }
    int Warnings(const std::string& text) const
    {
        int count = 0;
        for (const LogEntry& e : _log.Entries()) {
            // The comparison counts as 1 or 0, so an entry adds one only when it is a warning and
            // contains the text.
            count += e.level == LogLevel::Warning && e.text.find(text) != std::string::npos;
        }
        return count;
    }
    int VoicesSounding() { return AudioSystem::Of(GetEngine()).Mixer().VoiceCount(); }
};

TEST_F(SoundManagerTest, TheFirstChannelIsForOneShotsAndTheSecondLoops)
{
    SoundManager* manager = Build(2);
    ASSERT_EQ(SoundManager::Instance(), manager);
    ASSERT_NE(manager->ShortChannel(), nullptr);
    EXPECT_NE(manager->ShortChannel(), manager->LoopingChannel());
    EXPECT_FALSE(manager->ShortChannel()->Loop());
    EXPECT_TRUE(manager->LoopingChannel()->Loop());
}

TEST_F(SoundManagerTest, WithFewerThanTwoChannelsThereIsNoManager)
{
    Build(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "needs two audio channels"));
    // The instance is already null, but the object itself goes only when a frame has run.
    Step();
    EXPECT_EQ(FindObjectByName("Sound"), nullptr) << "the object destroys itself";
}

TEST_F(SoundManagerTest, TheLoopPlaysItsClipUntilStoppedOrReplaced)
{
    const AudioClipPtr wheel = Clip("GonchKrug");
    const AudioClipPtr brush = Clip("Brush1");
    SoundManager* manager = Build(2, {{EnumSounds::Brush1, brush}, {EnumSounds::GonchKrug, wheel}});
    // GonchKrug has the value 11 but stands second in this table, so the lookup must go by
    // identifier and not by position. An identifier that is not in the table gives null.
    EXPECT_EQ(manager->GetSound(EnumSounds::GonchKrug), wheel);
    EXPECT_EQ(manager->GetSound(EnumSounds::Stars), nullptr);
    manager->PlaySoundLooping(EnumSounds::GonchKrug);
    AudioSource* loop = manager->LoopingChannel();
    EXPECT_EQ(loop->Clip(), wheel);
    EXPECT_TRUE(loop->IsPlaying());
    Game().StepSeconds(1.0f); // twice the clip's length
    EXPECT_TRUE(loop->IsPlaying()) << "it repeats";
    manager->PlaySoundLooping(EnumSounds::Brush1);
    EXPECT_EQ(loop->Clip(), brush);
    manager->StopLooping();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_FALSE(manager->ShortChannel()->IsPlaying());
}

TEST_F(SoundManagerTest, ASoundWithoutAClipStaysSilentAndIsReportedOnce)
{
    SoundManager* manager = Build(2, {{EnumSounds::Brush1, Clip("Brush1")}});
    // A loop is started first, so that the missing clip has something to silence.
    manager->PlaySoundLooping(EnumSounds::Brush1);
    manager->PlaySoundLooping(EnumSounds::GonchKrug);
    EXPECT_FALSE(manager->LoopingChannel()->IsPlaying()) << "the brush loop is replaced by silence";
    // The same missing sound is asked for again, and the count below must stay at one.
    manager->PlaySoundLooping(EnumSounds::GonchKrug);
    int warnings = 0;
    for (const LogEntry& e : _log.Entries()) {
        warnings += e.text.find("No clip for the sound GonchKrug") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(SoundManagerTest, TheTableLoadsTheClipsThatAreThere)
{
    // A folder without recordings leaves every identifier out, and that is no error.
    EXPECT_TRUE(SoundManager::LoadSounds("NoSuchFolder").empty());
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    // The game's folder has every sound, each under its identifier's name.
    const std::vector<Sound> table = SoundManager::LoadSounds();
    // Each identifier needs a recording in the game's folder, so adding one to the enum without
    // its clip fails here.
    ASSERT_EQ(table.size(), EnumSoundsNames.size());
    for (const Sound& sound : table) {
        ASSERT_NE(sound.audioClip, nullptr);
        EXPECT_EQ(sound.audioClip->Name(), EnumName(sound.enumSounds));
        EXPECT_GT(sound.audioClip->Length(), 0.02f) << EnumName(sound.enumSounds);
    }
}

TEST_F(SoundManagerTest, AOneShotCutsOffTheOneBeforeAndLeavesTheLoopAlone)
{
    const AudioClipPtr click = Clip("Click1");
    const AudioClipPtr stars = Clip("Stars");
    SoundManager* manager = Build(2, {{EnumSounds::Click1, click}, {EnumSounds::Stars, stars},
                                      {EnumSounds::GonchKrug, Clip("GonchKrug")}});
    // The loop runs through the whole test, to show that neither one-shot disturbs it.
    manager->PlaySoundLooping(EnumSounds::GonchKrug);
    manager->PlaySoundOnce(EnumSounds::Click1, 1.0f);
    manager->PlaySoundOnce(EnumSounds::Stars, 1.0f);
    AudioSource* shot = manager->ShortChannel();
    EXPECT_EQ(shot->Clip(), stars);
    EXPECT_TRUE(shot->IsPlaying());
    EXPECT_FALSE(shot->Loop());
    // Three sounds were started and two remain. Had the click played on under the stars, the mixer
    // would count three.
    EXPECT_EQ(VoicesSounding(), 2) << "the wheel and the stars; the click was cut off";
    EXPECT_TRUE(manager->LoopingChannel()->IsPlaying());
    Game().StepSeconds(0.6f); // past the one-shot's 0.5 s
    EXPECT_FALSE(shot->IsPlaying()) << "a one-shot plays once";
    EXPECT_TRUE(manager->LoopingChannel()->IsPlaying());
}

TEST_F(SoundManagerTest, ASoundWithoutAClipSilencesTheOneShotChannel)
{
    SoundManager* manager = Build(2, {{EnumSounds::Click1, Clip("Click1")}});
    manager->PlaySoundOnce(EnumSounds::Click1, 1.0f);
    manager->PlaySoundOnce(EnumSounds::Sold, 1.0f);
    // The click's clip must be taken off the channel too, not just stopped.
    EXPECT_EQ(manager->ShortChannel()->Clip(), nullptr);
    EXPECT_FALSE(manager->ShortChannel()->IsPlaying());
    EXPECT_EQ(VoicesSounding(), 0);
    EXPECT_EQ(Warnings("No clip for the sound Sold"), 1);
}

TEST_F(SoundManagerTest, ThreePopsInARowSoundAtRisingPitches)
{
    // What is heard: the clip runs through faster by the pitch (8 kHz clip, 1/60 s frames).
    SoundManager* manager = Build(2, {{EnumSounds::Destroy, Clip("Destroy")}});
    for (const float pitch : {1.0f, 1.15f, 1.3f}) {
        manager->PlaySoundOnce(EnumSounds::Destroy, pitch);
        Step();
        // One frame at pitch 1.15 moves the clip on by 1.15 / 60 = 0.0192 s, against 0.0167 s at
        // pitch 1. The pitches lie 0.0025 s apart and the tolerance is 0.0005 s, so a wrong pitch
        // shows. Each pop must also start from zero, or the times would add up.
        EXPECT_NEAR(manager->ShortChannel()->Time(), pitch / 60.0f, 0.0005f) << "pitch " << pitch;
    }
}

TEST_F(SoundManagerTest, AuthoredControlsPlayByTheIdentifiersExactName)
{
    const AudioClipPtr click = Clip("Click1");
    const AudioClipPtr furnace = Clip("Furnace");
    struct Case {
        const char* name;
        bool looping;
        AudioClipPtr expected; // null: nothing plays
    };
    // A name must match exactly: another case, a trailing space or an empty name finds nothing.
    // "11" is the number behind GonchKrug and must not be taken as its name.
    const Case cases[] = {
        {"Click1", false, click}, {"Furnace", true, furnace}, {"click1", false, nullptr},
        {"Furnace ", true, nullptr}, {"", false, nullptr}, {"11", true, nullptr},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so that a clip from the row before cannot be mistaken for this
        // row's result.
        SoundManager* manager = Build(2, {{EnumSounds::Click1, click}, {EnumSounds::Furnace, furnace}});
        // An odd pitch left on the channel, as after a pop, shows that a one-shot from a control
        // goes back to pitch 1.
        manager->ShortChannel()->SetPitch(1.6f);
        if (c.looping) {
            manager->PlaySoundLoopingUI(c.name);
        } else {
            manager->PlaySoundOnceUI(c.name);
        }
        AudioSource* channel = c.looping ? manager->LoopingChannel() : manager->ShortChannel();
        EXPECT_EQ(channel->Clip(), c.expected) << "'" << c.name << "'";
        EXPECT_EQ(channel->IsPlaying(), c.expected != nullptr) << "'" << c.name << "'";
        if (c.expected && !c.looping) {
            EXPECT_FLOAT_EQ(channel->Pitch(), 1.0f);
        }
        // The log is not cleared between rows. The count still works because no name comes twice
        // and the quotes are part of the text, which keeps "Furnace" apart from the same name with
        // a space.
        EXPECT_EQ(Warnings(std::string("No sound is called \"") + c.name + "\""), c.expected ? 0 : 1) << c.name;
    }
}

TEST_F(SoundManagerTest, SoundNamesAreTheIdentifiersExactly)
{
    EXPECT_EQ(EnumName(EnumSounds::GonchKrug), "GonchKrug");
    // Pins the number that the "11" row above depends on.
    EXPECT_EQ(int32_t(EnumSounds::GonchKrug), 11);
    EXPECT_EQ(ParseEnumSounds("Destroy"), EnumSounds::Destroy);
    EXPECT_EQ(ParseEnumSounds("click1"), std::nullopt);
}

} // namespace
} // namespace voralind::testing
