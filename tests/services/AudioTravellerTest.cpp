// AudioTraveller: the background audio survives scene loads, is never duplicated by a
// reloaded scene, and keeps playing without starting over.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Core.h"
#include "platform/core/Engine.h"
#include "services/AudioTraveller.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

class AudioTravellerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Both scenes author their own background audio, as the game's scenes do.
        for (int index : {0, 1}) {
            GetEngine().RegisterScene(index, "scene" + std::to_string(index), [this](Engine& e) {
                SceneObject* object = e.CreateObject("Background");
                object->SetTag(std::string(AudioTraveller::AudioSourceTag));
                auto* channel = object->AddComponent<AudioSource>();
                channel->SetClip(music);
                channel->SetLoop(true);
                channel->SetPlayOnAwake(false); // the traveller starts it
                object->AddComponent<AudioTraveller>();
                e.CreateObject("Scenery");
            });
        }
    }
    void Load(int index)
    {
        Game().LoadScene(index);
        Step(); // the travellers start
    }
    std::vector<SceneObject*> Backgrounds() { return FindGameObjectsWithTag(AudioTraveller::AudioSourceTag); }
    int VoicesSounding() { return AudioSystem::Of(GetEngine()).Mixer().VoiceCount(); }

    // Ten seconds of music at 8 kHz: long enough that a restart would show.
    AudioClipPtr music = AudioClip::FromSamples("Background", 8000, 1, std::vector<float>(80000, 0.1f));
};

TEST_F(AudioTravellerTest, TheBackgroundSurvivesASceneLoadAndPlaysOn)
{
    Load(0);
    ASSERT_EQ(Backgrounds().size(), 1u);
    Ref<SceneObject> first(Backgrounds().front());
    EXPECT_TRUE(first->IsPersistent());
    Game().StepSeconds(1.0f);
    const float before = first->GetComponent<AudioSource>()->Time();
    EXPECT_GT(before, 0.9f);

    Load(1);
    ASSERT_NE(first.Get(), nullptr) << "the first scene's background is still alive";
    ASSERT_EQ(Backgrounds().size(), 1u);
    EXPECT_EQ(Backgrounds().front(), first.Get());
    EXPECT_EQ(FindObjectByName("Scenery")->IsPersistent(), false) << "only the audio travels";
    AudioSource* channel = first->GetComponent<AudioSource>();
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_GT(channel->Time(), before) << "it went on rather than starting over";
    EXPECT_EQ(VoicesSounding(), 1) << "the new scene's copy is gone with its sound";
}

TEST_F(AudioTravellerTest, OnlyTheSurvivorEverPlays)
{
    Load(0);
    AudioSource* survivor = Backgrounds().front()->GetComponent<AudioSource>();
    EXPECT_TRUE(survivor->IsPlaying()) << "the survivor starts its channel";
    Game().StepSeconds(0.5f);

    // The copy is alive until the end of its first frame; it must stay quiet until then.
    Game().LoadScene(1);
    int mostVoices = 0;
    const uint32_t hook = GetEngine().AddFrameHook(FramePhase::Render, [&](float) {
        mostVoices = std::max(mostVoices, VoicesSounding());
        for (SceneObject* object : Backgrounds()) {
            EXPECT_TRUE(object->IsPersistent() || !object->GetComponent<AudioSource>()->IsPlaying());
        }
    });
    Step(2);
    GetEngine().RemoveFrameHook(hook);
    EXPECT_EQ(mostVoices, 1);
    EXPECT_TRUE(survivor->IsPlaying());
}

TEST_F(AudioTravellerTest, ASilentBackgroundStillTravels)
{
    music = nullptr; // no clip authored yet
    Load(0);
    ASSERT_EQ(Backgrounds().size(), 1u);
    EXPECT_TRUE(Backgrounds().front()->IsPersistent());
    EXPECT_FALSE(Backgrounds().front()->GetComponent<AudioSource>()->IsPlaying());
    Load(1);
    EXPECT_EQ(Backgrounds().size(), 1u);
    EXPECT_EQ(VoicesSounding(), 0);
}

TEST_F(AudioTravellerTest, ReloadingASceneKeepsExactlyOneBackground)
{
    Load(0);
    Ref<SceneObject> first(Backgrounds().front());
    for (int index : {0, 0, 1, 0, 1, 1}) {
        Load(index);
        ASSERT_EQ(Backgrounds().size(), 1u) << "after loading scene " << index;
        EXPECT_EQ(Backgrounds().front(), first.Get());
    }
    Step();
    EXPECT_EQ(VoicesSounding(), 1);
}

} // namespace
} // namespace voralind::testing
