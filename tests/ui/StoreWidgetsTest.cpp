// The store's widgets on their own: the money counter, the craft button's bounce, the
// order strip and the scene changer's score reports and bounded fade.
#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/sdk/Analytics.h"
#include "progress/MegaGameData.h"
#include "ui/ButtonBehaviour.h"
#include "ui/LevelChangerScript.h"
#include "ui/OrdersUIController.h"
#include "ui/PlateCompletePanel.h"
#include "ui/SimpleMoneyController.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

class StoreWidgetsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // MegaGameData and the analytics service are reached through static calls and so are
        // shared by all tests in the process. Both are put back on the way in or out, so that no
        // test sees another's order or recorder.
        MegaGameData::Reset();
        Analytics::SetService(analytics);
    }
    void TearDown() override
    {
        // The recorder is detached before the rest is torn down, so nothing that happens during
        // teardown is recorded.
        Analytics::SetService(nullptr);
        MegaGameData::Reset();
        GameTest::TearDown();
    }
    template <typename T>
    T* Make(const char* name)
    {
        SceneObject* object = GetEngine().CreateObject(name);
        return object->AddComponent<T>();
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(StoreWidgetsTest, TheCounterEndsExactlyOnItsTargetAndShowsItAtOnceWithoutTime)
{
    LoadScene([](Engine&) {});
    auto* counter = Make<SimpleMoneyController>("Counter");
    counter->CountMoney(100, 250, 1.9f);
    // One frame into a 1.9 s count the value must lie strictly between the ends, which rules out
    // both a counter that jumps to its target and one that has not moved.
    Step();
    EXPECT_GT(counter->Shown(), 100);
    EXPECT_LT(counter->Shown(), 250);
    int previous = counter->Shown();
    // At 60 frames a second, 120 steps make 2 s, just past the 1.9 s count, so the loop covers the
    // arrival as well as the way there.
    for (int i = 0; i < 120; ++i) {
        Step();
        EXPECT_GE(counter->Shown(), previous) << "counts up, never back";
        previous = counter->Shown();
    }
    EXPECT_EQ(counter->Shown(), 250);
    // No Step follows these calls, so the target must be set inside CountMoney itself. NaN needs
    // its own case because it compares false with everything, and a plain "seconds <= 0" test
    // would let it through.
    for (const float seconds : {0.0f, -1.0f, std::nanf("")}) {
        counter->CountMoney(5, 17, seconds);
        EXPECT_EQ(counter->Shown(), 17) << seconds;
    }
}

TEST_F(StoreWidgetsTest, TheBounceSettlesAtAnyFrameRate)
{
    for (const float dt : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f, 0.25f}) {
        Vector3 scale(1.0f);
        int frames = 0;
        // StepTowards changes scale in place and returns true once it has settled. The cap of 1000
        // turns a bounce that overshoots forever, the risk with a long step such as 0.25 s, into a
        // failed check instead of a hang.
        while (!ButtonBehaviour::StepTowards(scale, Vector3(1.15f), dt) && frames < 1000) {
            ++frames;
        }
        EXPECT_LT(frames, 1000) << dt;
        EXPECT_NEAR(scale.x, 1.15f, 0.01f) << dt;
    }
}

TEST_F(StoreWidgetsTest, TheOrderStripNeverShowsANegativeCount)
{
    LoadScene([](Engine&) {});
    auto* strip = Make<OrdersUIController>("Strip");
    struct Case {
        int max;
        int current;
        int served;
        int waiting;
    };
    // Served is the current count limited to 0..max, and waiting is the rest of max. So 7 of 3
    // gives 3 served and 0 waiting, and -2 of 3 gives 0 served and 3 waiting.
    for (const Case c : {Case{3, 0, 0, 3}, Case{3, 2, 2, 1}, Case{3, 3, 3, 0}, Case{3, 7, 3, 0}, Case{3, -2, 0, 3},
                         Case{0, 0, 0, 0}}) {
        strip->Setup(0, c.max, c.current);
        EXPECT_EQ(strip->ServedCount(), c.served) << c.max << "/" << c.current;
        EXPECT_EQ(strip->WaitingCount(), c.waiting) << c.max << "/" << c.current;
    }
}

TEST_F(StoreWidgetsTest, TheGiftMeterReadsWholePercentRoundedHalfToEven)
{
    struct Case {
        float fill;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to
    // 12 and the second up to 38. Values outside 0..1 are limited to that range, and NaN reads as
    // 0%.
    for (const Case c : {Case{0.0f, "0%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.5f, "50%"},
                         Case{1.2f, "100%"}, Case{-0.1f, "0%"}, Case{std::nanf(""), "0%"}}) {
        EXPECT_EQ(PlateCompletePanel::PercentText(c.fill), c.text) << c.fill;
    }
}

class SceneChangerTest : public StoreWidgetsTest {
protected:
    // Scene 0 holds a changer whose fade is an animator with a 0.5 s "fade_out" state.
    LevelChangerScript* Load(bool fadeWorks = true)
    {
        GetEngine().RegisterScene(1, "next", [](Engine& engine) { engine.CreateObject("Next Scene"); });
        LoadScene([fadeWorks](Engine& engine) {
            SceneObject* object = engine.CreateObject("LevelChanger");
            SceneObject* canvas = engine.CreateObject(LevelChangerScript::CanvasChildName, &object->GetTransform());
            // The overlay starts switched off, and a test checks that the changer turns it on.
            canvas->SetActive(false);
            auto machine = std::make_shared<AnimatorController>();
            machine->parameters = {{LevelChangerScript::FadeTrigger, AnimatorParameterType::Trigger}};
            auto clip = std::make_shared<AnimationClip>();
            clip->name = "fade";
            clip->length = 0.5f;
            machine->states = {{"Clear", nullptr}, {"FadeOut", clip}};
            machine->transitions = {{"", "FadeOut", {{AnimatorConditionMode::If, LevelChangerScript::FadeTrigger}}}};
            machine->defaultState = "Clear";
            auto* animator = canvas->AddComponent<Animator>(machine);
            // A disabled animator never enters the fade state, which stands in for a fade that
            // gets stuck.
            animator->SetEnabled(fadeWorks);
            object->AddComponent<LevelChangerScript>()->SetFadeAnimator(animator);
        });
        Step();
        return FindObjectOfType<LevelChangerScript>();
    }
    void Order(int32_t stars, bool finished)
    {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = DataAssets::Get<CraftingObjectSO>("Plate_00");
        order->Stars = stars;
        order->State = finished ? CraftingPlateState::Finished : CraftingPlateState::Started;
        MegaGameData::SetPlateInfo(order);
    }
};

TEST_F(SceneChangerTest, ComingBackReportsAHighOrMinimumScoreOnlyForAFinishedOrder)
{
    struct Case {
        int32_t stars;
        bool finished;
        int level;
        const char* event;
    };
    // A null event means nothing may be reported. Only a finished order on the way to level 0
    // counts, with 3 stars or with 1; the same 3 stars on the way to level 1 report nothing.
    const Case cases[] = {
        {3, true, 0, "High Score Achived"}, {1, true, 0, "MinimumScoreAchived"}, {2, true, 0, nullptr},
        {3, false, 0, nullptr}, // left early: still its starting 3 stars
        {3, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        LevelChangerScript* changer = Load();
        ASSERT_NE(changer, nullptr);
        EXPECT_TRUE(FindObjectByName(LevelChangerScript::CanvasChildName)) << "the overlay is switched on";
        Order(c.stars, c.finished);
        // Cleared after loading and setting the order, so only events caused by the fade calls are
        // counted.
        analytics->events.clear();
        changer->FadeToLevel(c.level);
        // The second call comes while the first fade is still running and must not report the
        // score again.
        changer->FadeToLevel(c.level);
        // The size check is fatal because events[0] is read right after it.
        ASSERT_EQ(analytics->events.size(), c.event ? 1u : 0u) << c.stars << " " << c.finished;
        if (c.event) {
            EXPECT_EQ(analytics->events[0].name, c.event);
        }
    }
}

TEST_F(SceneChangerTest, TheSceneLoadsWhenTheFadeIsOverAndAStuckFadeStillLoads)
{
    LevelChangerScript* changer = Load();
    changer->FadeToLevel(1);
    Game().StepSeconds(0.4f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 0) << "still fading";
    // 0.4 s plus 0.2 s passes the clip's 0.5 s, so the two checks lie on either side of the fade's
    // end.
    Game().StepSeconds(0.2f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 1);

    // Loading again goes back to scene 0, since the first half of the test ended in scene 1.
    changer = Load(false); // the fade's animator never runs
    changer->FadeToLevel(1);
    // The checks at 0.9 s and 1.2 s bracket the longest wait: well beyond the normal 0.5 s fade,
    // yet limited.
    Game().StepSeconds(0.9f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 0);
    Game().StepSeconds(0.3f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 1) << "the wait is bounded";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "The fade did not finish; loading the scene anyway"));
}

} // namespace
} // namespace voralind::testing
