// The stage progress bar: its two bonuses, its easing routines and show/hide.
#include "crafting/SimpleBonusMoney.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

namespace voralind::testing {
namespace {

// A label that writes its pop into a journal, so the order of payments shows.
class RecordingBonus : public SimpleBonusMoney {
public:
    // Points at the fixture's journal and must be set before ShowAnim runs, which writes through
    // it.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void ShowAnim() override
    {
        // Noted before the base call, so a call that the base ignores as a repeat is still
        // recorded; the journal thus shows payments, not visible pops.
        journal->push_back(name);
        SimpleBonusMoney::ShowAnim();
    }
};

// Builds a canvas with a bar, a 600-wide fill mask, a marker inside it and two recording labels.
// The tests set a target with SetFillAmount and step frames to see two separate effects: the
// bonus, paid inside the call, and the visible fill, which eases towards the target afterwards.
// The labels write into the journal held here, so the order of payments can be compared.
class SimpleProgressBarUITest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& e) {
            SceneObject* canvas = e.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            barObject = e.CreateObject("Bar", &canvas->GetTransform());
            barObject->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {800.0f, 100.0f});
            bar = barObject->AddComponent<SimpleProgressBarUI>();
            SceneObject* mask = e.CreateObject("Mask", &barObject->GetTransform());
            mask->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {600.0f, 40.0f});
            fill = mask->AddComponent<Image>();
            fill->SetType(ImageType::Filled);
            fill->SetFillAmount(0.0f);
            SceneObject* marker = e.CreateObject("Marker", &mask->GetTransform());
            markerRect = marker->AddComponent<RectTransform>();
            // Anchored to the mask's left edge, so the marker's x is its distance from there.
            markerRect->Place({0.0f, 0.5f}, {40.0f, 40.0f});
            bar->SetFillImage(fill);
            bar->SetMask(mask->GetComponent<RectTransform>());
            bar->SetMarker(markerRect);
            auto label = [&](const char* n) {
                SceneObject* o = e.CreateObject(n, &barObject->GetTransform());
                auto* b = o->AddComponent<RecordingBonus>();
                b->journal = &journal;
                b->name = n;
                b->SetMoneyText(o->AddComponent<Text>());
                return b;
            };
            first = label("first");
            second = label("second");
            bar->SetBonusLabels(first, second);
        });
        Step(); // start-up: 5 and 10
    }

    SceneObject* barObject = nullptr;
    SimpleProgressBarUI* bar = nullptr;
    Image* fill = nullptr;
    RectTransform* markerRect = nullptr;
    RecordingBonus* first = nullptr;
    RecordingBonus* second = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SimpleProgressBarUITest, StartsWithBonusesOfFiveAndTenShownOnTheLabels)
{
    EXPECT_EQ(first->BonusMoney(), 5);
    EXPECT_EQ(second->BonusMoney(), 10);
    EXPECT_EQ(first->GameObject().GetComponent<Text>()->GetText(), "5");
    EXPECT_EQ(second->GameObject().GetComponent<Text>()->GetText(), "10");
    bar->SetBonusMoney(7, 12);
    EXPECT_EQ(second->GameObject().GetComponent<Text>()->GetText(), "12");
}

TEST_F(SimpleProgressBarUITest, PaysFiveWhenTheTargetFirstReachesSeventyPercentAndTenMoreAtFull)
{
    bar->SetFillAmount(0.5f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 0);
    bar->SetFillAmount(0.69f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 0);
    // The limit is inclusive: 0.69 pays nothing, 0.7 pays.
    bar->SetFillAmount(0.7f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5) << "paid inside the set";
    Step(10);
    // Going up and back down to 0.7 meets the limit again, but the first bonus is already marked
    // as paid.
    bar->SetFillAmount(0.9f);
    bar->SetFillAmount(0.7f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5) << "once";
    bar->SetFillAmount(1.0f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 15);
    Step(60);
    bar->SetFillAmount(1.0f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 15);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SimpleProgressBarUITest, AJumpStraightToFullPaysTenThenFive)
{
    bar->SetFillAmount(1.0f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 15);
    // In a single call the full bonus is handled before the one at 70%, so the labels pop in
    // reverse order. The sum is the same, 10 + 5 = 15.
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(first->HasShownAnim());
    EXPECT_TRUE(second->HasShownAnim());
}

TEST_F(SimpleProgressBarUITest, AnInactiveBarIgnoresItsFillAndPaysNothing)
{
    barObject->SetActive(false);
    // The call is dropped, not stored: once the bar is active again, 0.8 pays just the first 5 and
    // the earlier 1.0 has no effect.
    bar->SetFillAmount(1.0f);
    EXPECT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 0);
    barObject->SetActive(true);
    bar->SetFillAmount(0.8f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5);
}

TEST_F(SimpleProgressBarUITest, TheFillAndTheMarkerEaseToTheTargetInFiftySteps)
{
    bar->SetFillAmount(0.5f);
    EXPECT_EQ(fill->FillAmount(), 0.0f) << "the first pass does not move it";
    Step(25);
    EXPECT_GT(fill->FillAmount(), 0.2f);
    EXPECT_LT(fill->FillAmount(), 0.5f);
    // 25 + 30 = 55 frames, a few more than the fifty steps of the ease.
    Step(30);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(markerRect->AnchoredPosition().x, 300.0f, 0.5f) << "half the mask's 600";
    EXPECT_EQ(markerRect->AnchoredPosition().y, 0.0f);
}

TEST_F(SimpleProgressBarUITest, TheLastTargetWinsOverRoutinesStillRunning)
{
    bar->SetFillAmount(0.9f);
    Step(5);
    bar->SetFillAmount(0.2f);
    // Long enough for both the newer routine and the older one to run out, so a leftover step
    // towards 0.9 would show in the fill.
    Step(80);
    EXPECT_NEAR(fill->FillAmount(), 0.2f, 1e-3f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5) << "0.9 was reached as a target";
}

TEST_F(SimpleProgressBarUITest, ShowingEmptiesTheVisibleFillButKeepsWhatWasPaid)
{
    bar->SetFillAmount(0.8f);
    Step(60);
    ASSERT_GT(fill->FillAmount(), 0.7f);
    bar->Hide();
    bar->Show();
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5);
    EXPECT_TRUE(bar->IsFirstBonusPaid());
    // 0.75 is above the limit and the fill has just been emptied, but payment depends on what was
    // already paid and not on the visible fill.
    bar->SetFillAmount(0.75f);
    EXPECT_EQ(bar->ReceivedBonusMoney(), 5);
}

TEST_F(SimpleProgressBarUITest, ABonusLabelPopsOnce)
{
    auto machine = std::make_shared<AnimatorController>();
    machine->parameters = {{"_Show", AnimatorParameterType::Trigger}};
    machine->states = {{"Idle", nullptr}, {"Pop", nullptr}};
    machine->transitions = {{"", "Pop", {{AnimatorConditionMode::If, "_Show"}}, false, 1.0f, true}};
    auto* animator = first->GameObject().AddComponent<Animator>(machine);
    first->SetAnimator(animator);
    first->ShowAnim();
    EXPECT_TRUE(animator->IsTriggerSet("_Show"));
    // One frame lets the animator use up the trigger and enter Pop.
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    // Back in Idle with the trigger used up, a second pop would set it again and be seen.
    animator->Play("Idle");
    first->ShowAnim();
    EXPECT_FALSE(animator->IsTriggerSet("_Show")) << "later calls do nothing";
}

} // namespace
} // namespace voralind::testing
