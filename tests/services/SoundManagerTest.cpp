// The sound manager: its two channels, the looping work sound and missing clips.
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "services/SoundManager.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

class SoundManagerTest : public GameTest {
protected:
    SoundManager* Build(int channels, std::vector<Sound> sounds = {})
    {
        SoundManager* manager = nullptr;
        LoadScene([&](Engine& e) {
            SceneObject* object = e.CreateObject("Sound");
            for (int i = 0; i < channels; ++i) {
                object->AddComponent<AudioSource>()->SetPlayOnAwake(false);
            }
            manager = object->AddComponent<SoundManager>();
            manager->SetSounds(std::move(sounds));
        });
        return manager;
    }
    static AudioClipPtr Clip(const char* name) { return AudioClip::FromSamples(name, 8000, 1, std::vector<float>(4000, 0.2f)); }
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
    Step();
    EXPECT_EQ(FindObjectByName("Sound"), nullptr) << "the object destroys itself";
}

TEST_F(SoundManagerTest, TheLoopPlaysItsClipUntilStoppedOrReplaced)
{
    const AudioClipPtr wheel = Clip("GonchKrug");
    const AudioClipPtr brush = Clip("Brush1");
    SoundManager* manager = Build(2, {{EnumSounds::Brush1, brush}, {EnumSounds::GonchKrug, wheel}});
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
    manager->PlaySoundLooping(EnumSounds::Brush1);
    manager->PlaySoundLooping(EnumSounds::GonchKrug);
    EXPECT_FALSE(manager->LoopingChannel()->IsPlaying()) << "the brush loop is replaced by silence";
    manager->PlaySoundLooping(EnumSounds::GonchKrug);
    int warnings = 0;
    for (const LogEntry& e : _log.Entries()) {
        warnings += e.text.find("No clip for the sound GonchKrug") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(SoundManagerTest, TheTableLoadsTheClipsThatAreThere)
{
    // No clips are recorded yet: every identifier is left out, and nothing is logged.
    EXPECT_TRUE(SoundManager::LoadSounds("NoSuchFolder").empty());
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, SoundNamesAreTheIdentifiersExactly)
{
    EXPECT_EQ(EnumName(EnumSounds::GonchKrug), "GonchKrug");
    EXPECT_EQ(int32_t(EnumSounds::GonchKrug), 11);
    EXPECT_EQ(ParseEnumSounds("Destroy"), EnumSounds::Destroy);
    EXPECT_EQ(ParseEnumSounds("click1"), std::nullopt);
}

} // namespace
} // namespace voralind::testing
