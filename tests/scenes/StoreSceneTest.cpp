// The store scene as the game builds it: a first start, the main panel's day and order
// strip, an order coming back from the workshop and the reward panels paying it (plain,
// ×3 after a rewarded advert, never twice), then the main panel again; the craft button
// and the workshop's way home through the scene changer.
// Ideas for future tests: the interior panel as the start panel once it exists; a gift
// meter filling to a gift.
#include "tests/crafting/WorkshopPlay.h"

#include "data/DataAssets.h"
#include "platform/Sdk.h"
#include "progress/DayInfo.h"
#include "progress/FileUtils.h"
#include "progress/OrderBooking.h"
#include "progress/SaveSystem.h"
#include "progress/TimeProcessor.h"
#include "scenes/StoreScene.h"
#include "ui/LevelChangerScript.h"
#include "ui/MainMenuPanel.h"
#include "ui/OrderCompletePanel.h"
#include "ui/OrdersUIController.h"
#include "ui/PlateCompletePanel.h"
#include "ui/ProgressController.h"
#include "ui/SimpleMoneyController.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Adds the store side to WorkshopPlay: entering the scene, playing an order's return, tapping
// buttons by object name and reading what the panels show. The order, day and money sit in static
// MegaGameData, with part of them also saved to files, so a test that loops over cases has to set
// both up again wherever a case needs a fresh start.
class StoreSceneTest : public WorkshopPlay {
protected:
    void TearDown() override
    {
        // The override is static and would reach the next test if one were left set.
        ProgressController::SetDesignOverride(nullptr);
        WorkshopPlay::TearDown();
    }
    void LoadStore()
    {
        Game().LoadScene(StoreSceneIndex);
        Step(2);
    }
    // The workshop hands back this order and the store scene is entered again.
    void ComeBackWith(const char* piece, int32_t stars, int32_t coins, bool finished = true)
    {
        // The order must be in MegaGameData and handed to OrderBooking before the scene loads,
        // because the store reads the returned order while it starts.
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = DataAssets::Get<CraftingObjectSO>(piece);
        order->Stars = stars;
        order->PlateMoney = coins;
        order->State = finished ? CraftingPlateState::Finished : CraftingPlateState::Started;
        MegaGameData::SetPlateInfo(order);
        OrderBooking::Return(*order);
        // Cleared after the return but before the load: reports from an earlier store visit are
        // dropped, while those sent as the store books this order still count in EventCount().
        analytics->events.clear();
        LoadStore();
    }
    // The plate panel's Next, once it comes, and the order panel after the switch.
    void PassPlatePanel()
    {
        // Running out of the 600 steps does not fail here; the tap below then reports that Plate
        // Next is not on screen.
        Game().StepUntil([] { return FindObjectByName("Plate Next") != nullptr; }, 600);
        TapButton("Plate Next");
        Game().StepSeconds(0.3f);
    }
    static std::string TextOf(const char* object)
    {
        // A missing object or one without a Text gives "(none)", so a comparison fails with a
        // readable value instead of crashing.
        SceneObject* found = FindObjectByName(object);
        Text* text = found ? found->GetComponentInChildren<Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }
    void TapButton(const char* name)
    {
        SceneObject* object = FindObjectByName(name);
        // A fatal assertion in a helper leaves only the helper: the test is marked failed but
        // carries on after the call.
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        Game().Tap(ScreenCenterOf(*object));
    }
    bool IsOn(const char* name) const { return FindObjectByName(name) != nullptr; }
    // Counts exact name matches since the events were last cleared.
    int EventCount(const std::string& name) const
    {
        int count = 0;
        for (const AnalyticsEvent& event : analytics->events) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
    int32_t CounterShows(const char* name) const
    {
        SceneObject* object = FindObjectByName(name);
        // -1 tells a counter that is not on screen from one that shows 0. An object found under
        // this name must carry a SimpleMoneyController.
        return object ? object->GetComponent<SimpleMoneyController>()->Shown() : -1;
    }
};

TEST_F(StoreSceneTest, AFirstStartBooksNothingAndSetsUpDayZeroOrderZero)
{
    LoadStore();
    ASSERT_NE(MegaGameData::PlateInfo(), nullptr);
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo->AssetName(), "Plate_00");
    EXPECT_EQ(MegaGameData::PlateInfo()->Stars, 3);
    EXPECT_EQ(MegaGameData::PlateInfo()->PlateMoney, 0);
    EXPECT_FALSE(MegaGameData::PlateInfo()->PlateIsCompleted());
    // The place in the day and the booking are saved in separate files, so each is checked on its
    // own.
    EXPECT_FALSE(FileSystem::Exists(_saveFolder.Path() / DayInfo::FILE_NAME)) << "nothing booked";
    EXPECT_FALSE(FileSystem::Exists(_saveFolder.Path() / OrderBooking::FILE_NAME));
    EXPECT_EQ(MegaGameData::OrderNumber(), 0);
    EXPECT_TRUE(IsOn("MainMenuPanel"));
    EXPECT_FALSE(IsOn("StoreRewardCanvas"));
    EXPECT_TRUE(FindObjectByName("Craft")->GetComponent<Button>()->Interactable());
}

TEST_F(StoreSceneTest, TheStoreKeepsThePlateLedgerAndMarksTheFirstLaunchOnQuit)
{
    LoadStore();
    ASSERT_NE(TimeProcessor::Instance(), nullptr);
    // The default of 0 makes a key that was never written read as "not marked"; only the quit
    // below turns it into 1.
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs(TimeProcessor::firstLaunchKey, 0), 0);
    GetEngine().Quit();
    Step();
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs(TimeProcessor::firstLaunchKey, 0), 1);
}

TEST_F(StoreSceneTest, TheMainPanelShowsTheDayAndItsServedAndWaitingOrders)
{
    // The saved place counts days and orders from zero. {1, 2} therefore reads "Day 2", and with
    // three orders in that day it gives 2 served and 1 waiting: the order still to be crafted
    // counts as waiting.
    struct Case {
        DayInfo place;
        const char* day;
        int served;
        int waiting;
    };
    const Case cases[] = {
        {{0, 0}, "Day 1", 0, 2},
        {{1, 2}, "Day 2", 2, 1},
        {{1, 9}, "Day 2", 2, 1}, // an old place past the day's end: its last order
        {{4, 3}, "Day 5", 3, 1},
        {{30, 1}, "Day 31", 1, 3}, // past the last day: the last day's orders
    };
    for (const Case& c : cases) {
        // The place has to be on disk and the copy in memory gone before the store loads, or the
        // panel could still show the previous case.
        c.place.Save();
        MegaGameData::Reset();
        LoadStore();
        SCOPED_TRACE(c.day);
        EXPECT_EQ(TextOf("Day"), c.day);
        const OrdersUIController* strip = FindObjectOfType<OrdersUIController>();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->ServedCount(), c.served);
        EXPECT_EQ(strip->WaitingCount(), c.waiting);
    }
}

TEST_F(StoreSceneTest, DayZeroHidesTheShopAndInteriorButtons)
{
    for (const int day : {0, 1}) {
        DayInfo(day, 0).Save();
        MegaGameData::Reset();
        LoadStore();
        MainMenuPanel* panel = FindObjectOfType<MainMenuPanel>();
        ASSERT_NE(panel, nullptr);
        // Plain objects stand in for the two buttons, since the panel only switches them on or
        // off.
        SceneObject* shop = GetEngine().CreateObject("Shop Button");
        SceneObject* interior = GetEngine().CreateObject("Interior Button");
        panel->SetShopButton(shop);
        panel->SetInteriorButton(interior);
        // Show() applies the day rule to the buttons just handed over: saved day 0 turns both off,
        // day 1 leaves both on.
        panel->Show();
        EXPECT_EQ(shop->ActiveSelf(), day > 0) << day;
        EXPECT_EQ(interior->ActiveSelf(), day > 0) << day;
    }
}

TEST_F(StoreSceneTest, APlainOrderIsPaidOnNextAndTheMainPanelComesBack)
{
    LoadStore();
    ComeBackWith("Plate_00", 3, 40);
    PassPlatePanel();
    ASSERT_TRUE(IsOn("OrderCompletePanel"));
    EXPECT_FALSE(IsOn("StoreCanvas"));
    EXPECT_EQ(TextOf("Amount"), "40");
    // The order's 40 coins times three, offered beside the plain amount.
    EXPECT_EQ(TextOf("Tripled"), "120");
    EXPECT_EQ(CounterShows("Coin Counter"), 0);
    // The order number has already moved on although no coin is paid yet: booking an order and
    // paying it are separate steps.
    EXPECT_EQ(MegaGameData::OrderNumber(), 1);
    EXPECT_EQ(EventCount("Craft Finished"), 1);
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo->AssetName(), "Plate_08") << "the next order is set up";

    TapButton("Next");
    Step();
    EXPECT_EQ(MegaGameData::Money(), 40) << "credited as the payout starts";
    // Covers the 0.6 s before the count, the count itself and 0.05 s to spare. The money was
    // credited at the tap, so the counter only catches up with it.
    Game().StepSeconds(0.6f + OrderCompletePanel::CountSeconds + 0.05f);
    EXPECT_EQ(CounterShows("Coin Counter"), 40) << "the counter ends exactly on its target";
    TapButton("Next");
    Game().StepSeconds(0.5f);
    EXPECT_EQ(MegaGameData::Money(), 40) << "a second Next pays nothing";
    Game().StepSeconds(3.0f + 2.6f);
    EXPECT_FALSE(IsOn("StoreRewardCanvas"));
    EXPECT_TRUE(IsOn("MainMenuPanel"));
    EXPECT_EQ(TextOf("Coins"), "40");
    // Once the reward is paid no booking is left to load, so a later start finds no order to pay
    // again.
    EXPECT_FALSE(OrderBooking::Load()) << "paid in full";
}

TEST_F(StoreSceneTest, ACompletedDayPaysItsDiamondsOnTheDayPanel)
{
    // Day 0 has two orders, so place (0, 1) is its last one and the return of Plate_08 completes
    // the day.
    DayInfo(0, 1).Save();
    LoadStore();
    ComeBackWith("Plate_08", 3, 25);
    EXPECT_EQ(EventCount("DayComplete"), 1);
    PassPlatePanel();
    TapButton("Next");
    // Plate_08's 3 stars give 30, Plate_00 without a record 5.
    Game().StepSeconds(0.6f + 3.0f + 2.6f + 0.3f);
    ASSERT_TRUE(IsOn("DayCompletePanel"));
    // The title names the day just finished, while the main panel at the end of the test already
    // names the next one.
    EXPECT_EQ(TextOf("Title"), "Day 1 \nComplete");
    EXPECT_EQ(TextOf("Amount"), "35");
    EXPECT_EQ(CounterShows("Diamond Counter"), 0);
    TapButton("Day Next");
    Step();
    EXPECT_EQ(MegaGameData::Diamonds(), 35) << "credited when the payout starts, not after the wait";
    Game().StepSeconds(0.6f + DayCompletePanel::CountSeconds + 0.05f);
    EXPECT_EQ(CounterShows("Diamond Counter"), 35);
    Game().StepSeconds(0.5f);
    EXPECT_FALSE(IsOn("StoreRewardCanvas"));
    EXPECT_TRUE(IsOn("MainMenuPanel"));
    EXPECT_EQ(TextOf("Day"), "Day 2");
    // The order's coins were paid on the order panel before the day panel came; the 35 diamonds
    // are kept apart from them.
    EXPECT_EQ(MegaGameData::Money(), 25);
}

TEST_F(StoreSceneTest, TheRewardedAdvertPaysThreeTimesOnce)
{
    LoadStore();
    ComeBackWith("Plate_00", 2, 30);
    PassPlatePanel();
    StoreRewardCanvasController* canvas = FindObjectOfType<StoreRewardCanvasController>();
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> placements;
    std::function<void()> reward;
    // The callback is kept instead of called, so the test decides when the advert pays and how
    // often.
    canvas->SetRewardedAdvert([&](const std::string& placement, std::function<void()> onReward) {
        placements.push_back(placement);
        reward = std::move(onReward);
    });
    TapButton("Coins x3");
    Step();
    ASSERT_EQ(placements, std::vector<std::string>{"OrderCompleteMoney"});
    EXPECT_EQ(MegaGameData::Money(), 0) << "nothing until the advert's reward";
    reward();
    reward(); // delivered twice
    TapButton("Next");
    Step();
    // 30 × 3 = 90. The plain 30 is not added on top, and the second delivery changes nothing.
    EXPECT_EQ(MegaGameData::Money(), 90);
    EXPECT_EQ(EventCount("OrderCompleteMoney"), 1);
}

TEST_F(StoreSceneTest, WithoutAdvertsTheTripleButtonWarnsAndThePlainRewardStays)
{
    LoadStore();
    ComeBackWith("Plate_00", 3, 30);
    PassPlatePanel();
    // No SetRewardedAdvert() call was made, so the tap has no advert to show. It must leave the
    // panel usable, which the Next below proves by paying the plain 30.
    TapButton("Coins x3");
    Step();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No rewarded adverts: the plain reward stays"));
    EXPECT_EQ(MegaGameData::Money(), 0);
    TapButton("Next");
    Step();
    EXPECT_EQ(MegaGameData::Money(), 30);
}

TEST_F(StoreSceneTest, ThePlatePanelPopsItsStarsInTurnThenOffersNext)
{
    struct Case {
        int32_t stars;
        int shown;
        bool wow;
    };
    // An advert can add stars past the three there are to show.
    for (const Case c : {Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, true}, Case{6, 3, true}}) {
        MegaGameData::Reset();
        LoadStore();
        ComeBackWith("Plate_00", c.stars, 10);
        SCOPED_TRACE(c.stars);
        const PlateCompletePanel* panel = FindObjectOfType<PlateCompletePanel>();
        ASSERT_NE(panel, nullptr);
        const auto starsOn = [panel] { return panel->ShownStarCount(); };
        ASSERT_TRUE(IsOn("PlateCompletePanel"));
        EXPECT_TRUE(IsOn("Gift Meter")) << "the meter shows this order's step";
        // The 2/60 s stands for the two frames LoadStore() has already run, so this stops right
        // before the first star is due.
        Game().StepSeconds(0.85f - 2.0f / 60.0f);
        EXPECT_EQ(starsOn(), 0);
        for (int i = 1; i <= c.shown; ++i) {
            // The first star must appear within the next 0.1 s and each later one 0.4 s after the
            // last. The checks thus fall about 0.07 s past the due times of 0.85, 1.25 and 1.65 s.
            Game().StepSeconds(i == 1 ? 0.1f : 0.4f);
            EXPECT_EQ(starsOn(), i) << "star " << i;
        }
        Game().StepSeconds(0.1f);
        // Wow needs all three stars: 1 and 2 go without it, and 6 behaves like 3.
        EXPECT_EQ(IsOn("Wow"), c.wow);
        EXPECT_FALSE(IsOn("Plate Next")) << "the meter is still filling";
        EXPECT_TRUE(Game().StepUntil([this] { return IsOn("Plate Next"); }, 3 * 60)) << "Next follows the meter";
        EXPECT_FALSE(IsOn("OrderCompletePanel"));
    }
}

TEST_F(StoreSceneTest, TheCraftButtonFadesIntoTheWorkshopCraftingTheOrderOnce)
{
    LoadStore();
    TapButton("Craft");
    Step();
    EXPECT_EQ(EventCount("Craft Finished"), 1) << "the plate-started report (sent under that name)";
    // With the button off, a second tap during the fade cannot start another change of scene.
    EXPECT_FALSE(FindObjectByName("Craft")->GetComponent<Button>()->Interactable()) << "pressed once";
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex) << "the fade first";
    Game().StepSeconds(0.7f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The order lives in MegaGameData, so it outlasts the store scene and is the one the workshop
    // crafts.
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo->AssetName(), "Plate_00");
}

TEST_F(StoreSceneTest, LeavingTheWorkshopEarlyBooksThreeStarsNoCoinsAndNoHighScore)
{
    LoadStore();
    // Any index other than -1 would do; it makes the reset to -1 on the way home visible.
    MegaGameData::SetCurrentCharacterIndex(2);
    Game().LoadScene(WorkshopSceneIndex);
    Step(2);
    LevelChangerScript* changer = FindObjectOfType<LevelChangerScript>();
    ASSERT_NE(changer, nullptr) << "the workshop leaves through the scene changer";
    analytics->events.clear();
    TapButton("Home");
    Game().StepSeconds(0.7f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
    EXPECT_EQ(EventCount("Level Quit"), 1);
    EXPECT_EQ(EventCount("High Score Achived"), 0);
    EXPECT_EQ(MegaGameData::CurrentCharacterIndex(), -1);
    const ProgressController* progress = FindObjectOfType<ProgressController>();
    ASSERT_NE(progress, nullptr);
    // Stops the test here if no order was booked, since the lines below dereference it.
    ASSERT_TRUE(progress->Order());
    EXPECT_EQ(progress->Order()->OrderStars, 3.0f);
    EXPECT_EQ(progress->Order()->MoneyForOrder, 0);
    EXPECT_FALSE(progress->Booking()->finished);
    // An order left early is used up all the same: the number goes from 0 to 1 although the
    // booking is not finished.
    EXPECT_EQ(MegaGameData::OrderNumber(), 1);
}

TEST_F(StoreSceneTest, GoingHomeGetsAnInterstitialReadyOnlyWhenNoneIs)
{
    for (const bool ready : {false, true}) {
        auto adverts = std::make_shared<ScriptedAdverts>();
        // 0 loads needed means an interstitial is ready at once; -1 means none ever becomes ready.
        adverts->interstitialReadyAfterLoads = ready ? 0 : -1;
        Adverts::SetService(adverts);
        LoadStore();
        Game().LoadScene(WorkshopSceneIndex);
        Step(2);
        // Entering the scenes may request interstitials too, so only the loads after this point
        // are put down to the Home tap.
        const int loadsBefore = adverts->interstitialLoads;
        TapButton("Home");
        EXPECT_EQ(adverts->interstitialLoads - loadsBefore, ready ? 0 : 1) << "ready " << ready;
        Game().StepSeconds(0.7f);
        EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
        // The service is static; without this the scripted one would stay in place for later
        // tests.
        Adverts::SetService(nullptr);
    }
}

} // namespace
} // namespace voralind::testing
