// The start screen (scene 0 until the store): it sets up the design at the player's
// place as the order, names it, opens the workshop on Start, and moves on one design
// for every order that comes back, keeping the place in "dayInfo.json".
#include "scenes/StartScene.h"

#include "data/CraftingObjectSO.h"
#include "progress/CoinLedger.h"
#include "progress/FileUtils.h"
#include "progress/TimeProcessor.h"
#include "progress/SaveSystem.h"
#include "services/AudioTraveller.h"
#include "services/ClickSound.h"
#include "services/SoundManager.h"
#include "tests/crafting/WorkshopPlay.h"
#include "tests/support/TempAssetRoot.h"

namespace voralind::testing {
namespace {

class StartSceneTest : public WorkshopPlay {
protected:
    void SetUp() override
    {
        WorkshopPlay::SetUp();
        designs = StartScene::Designs();
        // The tests use designs[1] as the design after the first and expect the place to become
        // (0, 1). With a single design, one order would already complete the round. A failure here
        // keeps the test's body from running.
        ASSERT_GE(designs.size(), 2u) << "the game has at least two designs";
    }
    void TearDown() override
    {
        // The override is static and would otherwise decide which design later tests are offered.
        StartScene::SetDesignOverride(nullptr);
        WorkshopPlay::TearDown();
    }

    StartScene& LoadStart()
    {
        Game().LoadScene(StoreSceneIndex);
        // The screen sets up its order once the scene runs, so a frame has to pass before a test
        // reads the order or the texts.
        Step();
        StartScene* screen = FindObjectOfType<StartScene>();
        // An ASSERT returns without a value and so cannot be used in a function that returns a
        // reference.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // A new process on the same save folder.
    StartScene& Restart()
    {
        // Drops what is held in memory and leaves the save folder alone, so whatever the next
        // screen knows was read from files.
        MegaGameData::Reset();
        return LoadStart();
    }
    // Back from the workshop with this order, as the finish stage leaves it.
    StartScene& ComeBackWith(std::shared_ptr<CraftingPlateInfo> order)
    {
        // The order has to be in place before the load, because the screen books what it finds
        // there as it starts and then puts the next order in its place.
        MegaGameData::SetPlateInfo(std::move(order));
        return LoadStart();
    }
    static std::shared_ptr<CraftingPlateInfo> Finished(const CraftingObjectSO* design, int stars, int coins)
    {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = design;
        order->Stars = stars;
        order->PlateMoney = coins;
        order->State = CraftingPlateState::Finished;
        return order;
    }
    void TapStart()
    {
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 200) and
        // (300, 260) give (200, 230). No frame is stepped here; the tap runs its own.
        const auto corners = FindObjectByName("Start")->GetComponent<RectTransform>()->ScreenCorners();
        Game().Tap((corners[0] + corners[2]) * 0.5f);
    }
    std::string TextOf(const char* name) { return FindObjectByName(name)->GetComponent<Text>()->GetText(); }

    std::vector<const CraftingObjectSO*> designs;
};

TEST_F(StartSceneTest, AFirstStartSetsUpTheFirstDesignAsANewOrder)
{
    StartScene& screen = LoadStart();

    // A reference to the shared slot and not a copy, so it shows whatever order is there when it
    // is read.
    const std::shared_ptr<CraftingPlateInfo>& order = MegaGameData::PlateInfo();
    ASSERT_NE(order, nullptr);
    // The same object and not an equal one: what the workshop changes in the order is what the
    // screen will find on the way back.
    EXPECT_EQ(order, screen.Order());
    EXPECT_EQ(order->CraftingObjectSo, designs[0]);
    EXPECT_EQ(order->Stars, 3);
    EXPECT_EQ(order->PlateMoney, 0);
    EXPECT_EQ(order->State, CraftingPlateState::Started);
    EXPECT_FALSE(order->PlateIsCompleted());
    EXPECT_EQ(screen.FinishedOrder(), nullptr);
    EXPECT_EQ(TextOf("Design"), designs[0]->AssetName());
    EXPECT_EQ(TextOf("Last Order"), "") << "nothing was crafted yet";
    // The place is written when an order comes back, so a first start leaves no file behind.
    EXPECT_FALSE(FileUtils::ReadText(DayInfo::FILE_NAME).has_value()) << "nothing booked";
    EXPECT_EQ(MegaGameData::OrderNumber(), 0);
}

TEST_F(StartSceneTest, TheDetailsNameTheRimTheSectorsAndThePainting)
{
    LoadStart();
    const CraftingObjectSO& design = *designs[0];
    const std::string details = TextOf("Details");
    // The expected words are built from the design's own data, so the test still holds when the
    // design is edited.
    EXPECT_NE(details.find(std::to_string(design.SymmetryCount()) + " sectors"), std::string::npos) << details;
    EXPECT_NE(details.find(design.PaintingIsEnabled() ? "painted" : "cut only"), std::string::npos) << details;
    EXPECT_NE(details.find("rim"), std::string::npos) << details;
}

TEST_F(StartSceneTest, EveryDesignsTextsFitTheirPlacesOnOneLine)
{
    // A line too long for its box wraps, and the box shows only its first line.
    for (const CraftingObjectSO* design : designs) {
        SCOPED_TRACE(design->AssetName());
        // Puts the design on the screen whatever the saved place is, so the walk through the list
        // does not depend on the bookings made along the way.
        StartScene::SetDesignOverride(design);
        // The finished order fills the "Last Order" line with this design's name too, so a long
        // name is tried in both places.
        ComeBackWith(Finished(design, 3, 90));
        for (const char* name : {"Design", "Details", "Place", "Last Order"}) {
            const SceneObject* object = FindObjectByName(name);
            ASSERT_NE(object, nullptr) << name;
            const Text* text = object->GetComponent<Text>();
            const Rect box = object->GetComponent<RectTransform>()->Rect();
            // Wrapped text needs the height of two lines and so exceeds a box made for one. The
            // width check after it catches a line that is too long without being wrapped.
            EXPECT_LE(text->PreferredHeight(), box.height) << name << ": \"" << text->GetText() << "\" wraps";
            EXPECT_LE(text->PreferredWidth(), box.width) << name << ": \"" << text->GetText() << "\"";
        }
    }
}

TEST_F(StartSceneTest, StartOpensTheWorkshopCraftingTheNamedDesign)
{
    StartScene& screen = LoadStart();
    // Copied out before the tap, because opening the workshop takes the start scene and its screen
    // away.
    const std::shared_ptr<CraftingPlateInfo> order = screen.Order();
    TapStart();

    EXPECT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex);
    Step(2);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->PlateCrafting(), designs[0]);
    EXPECT_EQ(MegaGameData::PlateInfo(), order) << "the workshop crafts the order the screen set up";
    EXPECT_EQ(StageEvents("Molding"), 0);
    EXPECT_EQ(analytics->events.front().name, "Craft Started");
}

TEST_F(StartSceneTest, HasItsSoundManagerAndStartsTheMusicThatGoesOnIntoTheWorkshop)
{
    LoadStart();
    EXPECT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(FindObjectByName("Start")->GetComponent<ClickSound>(), nullptr) << "Start clicks";
    const std::vector<SceneObject*> music = FindGameObjectsWithTag(AudioTraveller::AudioSourceTag);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_NE(music.front()->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(music.front()->GetComponent<AudioSource>()->IsPlaying());

    TapStart();
    Step();
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex);
    const std::vector<SceneObject*> again = FindGameObjectsWithTag(AudioTraveller::AudioSourceTag);
    ASSERT_EQ(again.size(), 1u);
    // A count of one would also be met by a new object that had replaced the old one, so the
    // pointers are compared. The old pointer is not followed after the load.
    EXPECT_EQ(again.front(), music.front()) << "the same music, not started again";
}

TEST_F(StartSceneTest, AnOrderThatComesBackIsBookedAndTheNextDesignIsSetUp)
{
    StartScene& first = LoadStart();
    // Two stars and 55 coins differ from a new order's 3 and 0, so a finished order mistaken for
    // the new one would show below.
    MegaGameData::SetPlateInfo(Finished(first.Order()->CraftingObjectSo, 2, 55));
    StartScene& screen = LoadStart();

    EXPECT_EQ(MegaGameData::OrderNumber(), 1);
    // The first number is the day, the second the place in the list. The saved file and the
    // screen's own copy must agree.
    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 1));
    EXPECT_EQ(screen.Place(), DayInfo(0, 1));
    ASSERT_NE(MegaGameData::PlateInfo(), nullptr);
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs[1]);
    EXPECT_EQ(MegaGameData::PlateInfo()->Stars, 3) << "a new order";
    EXPECT_EQ(MegaGameData::PlateInfo()->State, CraftingPlateState::Started);
    EXPECT_EQ(TextOf("Design"), designs[1]->AssetName());
    // The bytes C2 B7 are a middle dot in UTF-8. A space must follow the escape, because a hex
    // digit straight after it, such as the 2, would be read as part of it.
    EXPECT_EQ(TextOf("Last Order"), Concat("Last: ", designs[0]->AssetName(), "  \xC2\xB7  2 stars  \xC2\xB7  55 coins"));
}

TEST_F(StartSceneTest, AnOrdersCoinsArePaidToThePlayerAndToThePlateUnlockLedger)
{
    StartScene& first = LoadStart();
    // The ledger starts with 10 so that the payment is seen to be added to it: 10 + 55 gives 65.
    // The player's own money is a separate record and ends at 55.
    SaveSystem::SaveFloatToPrefs(TimeProcessor::moneyKey, 10.0f);
    MegaGameData::SetPlateInfo(Finished(first.Order()->CraftingObjectSo, 3, 55));

    LoadStart();

    EXPECT_EQ(MegaGameData::Money(), 55);
    EXPECT_FLOAT_EQ(CoinLedger::Value(), 65.0f);
    // The fallback of -1 cannot be mistaken for a balance, so 65 must really have been stored
    // under the key.
    EXPECT_FLOAT_EQ(SaveSystem::LoadMFloatFromPrefs(TimeProcessor::moneyKey, -1.0f), 65.0f);
}

TEST_F(StartSceneTest, ACraftLeftBeforeItsEndStillMovesThePlayerOn)
{
    LoadStart();
    // The order goes back in unchanged. It is still marked Started, which shows that booking does
    // not depend on the craft having been finished.
    ComeBackWith(MegaGameData::PlateInfo()); // as it was set up: Started, 3 stars, no coins

    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 1));
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs[1]);
}

TEST_F(StartSceneTest, DesignsAreTakenInTurnAndStartOverAfterTheLast)
{
    LoadStart();
    const size_t count = designs.size();
    std::vector<const CraftingObjectSO*> offered;
    // Two orders more than there are designs, to go past the end of the list. With 5 designs,
    // orders 0 to 6 offer designs 0, 1, 2, 3, 4, 0 and 1.
    for (size_t i = 0; i < count + 2; ++i) {
        offered.push_back(MegaGameData::PlateInfo()->CraftingObjectSo);
        ComeBackWith(Finished(offered.back(), 3, 75));
    }
    for (size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(offered[i], designs[i % count]) << "order " << i;
    }
    const int32_t booked = int32_t(count) + 2;
    // With 5 designs, 7 orders are booked: 7 / 5 is day 1 and 7 % 5 is place 2.
    EXPECT_EQ(DayInfo::Load(), DayInfo(booked / int32_t(count), booked % int32_t(count)))
        << "a round of every design counts as a day";
    EXPECT_EQ(MegaGameData::OrderNumber(), int(count) + 2);
}

TEST_F(StartSceneTest, ThePlaceSurvivesARestart)
{
    LoadStart();
    ComeBackWith(Finished(designs[0], 3, 75));
    ASSERT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs[1]);

    StartScene& screen = Restart();
    EXPECT_EQ(screen.FinishedOrder(), nullptr) << "a new process has no order in memory";
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs[1]);
    // The reset cleared the number from memory, so 1 can come from the saved record alone.
    EXPECT_EQ(MegaGameData::OrderNumber(), 1) << "the player record was read back";
    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 1)) << "a restart books nothing";
}

TEST_F(StartSceneTest, APlacePastTheEndOfAShorterListTakesTheLastDesign)
{
    // Writes a place that the list does not reach: with 5 designs it is 9, while the last index is
    // 4.
    DayInfo(0, int32_t(designs.size()) + 4).Save();
    LoadStart();
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs.back());
    ComeBackWith(Finished(designs.back(), 3, 75));
    // The next place is counted from the design really offered, the last one, so the round ends
    // and a new day begins at 0. It is not counted on from the number in the file.
    EXPECT_EQ(DayInfo::Load(), DayInfo(1, 0));
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs.front());
}

TEST_F(StartSceneTest, TheDesignOverrideIsOfferedEveryTime)
{
    StartScene::SetDesignOverride(designs[1]);
    LoadStart();
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs[1]);
    ComeBackWith(Finished(designs[1], 3, 75));
    EXPECT_EQ(MegaGameData::PlateInfo()->CraftingObjectSo, designs[1]);
    // The override changes what is offered and not what is booked, so the saved place is the same
    // as it would be without it.
    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 1)) << "the place still moves on";
}

TEST_F(StartSceneTest, ShowsThePlatesOwnPictureOnceItWasFinished)
{
    LoadStart();
    EXPECT_TRUE(FindObjectByName("Clay")) << "no picture yet: the raw clay";
    EXPECT_FALSE(FindObjectByName("Picture"));
    const Color clay = designs[0]->FillColor();
    // The colour is the design's own, but the alpha must be 1 whatever the design holds, so the
    // clay is drawn solid.
    EXPECT_EQ(FindObjectByName("Clay")->GetComponent<Image>()->Color(), (Color{clay.r, clay.g, clay.b, 1.0f}));

    // Width and height differ, so a picture read back with its sides swapped would fail the size
    // checks below.
    Texture2D picture(256, 171);
    picture.SetPixels32(std::vector<Color32>(size_t(256) * 171, Color32{200, 80, 40, 255}));
    SaveSystem::CreateFolder(designs[0]->AssetName());
    SaveSystem::ExportFinishPlateTexture(picture, designs[0]->AssetName());
    // A plain second load would book the waiting order and move on to the next design, which has
    // no picture. The reset leaves no order to book, so the first design is offered again and its
    // picture has to come from the file.
    Restart();

    SceneObject* shown = FindObjectByName("Picture");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(FindObjectByName("Clay"));
    const SpritePtr& sprite = shown->GetComponent<Image>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture()->Width(), 256);
    EXPECT_EQ(sprite->GetTexture()->Height(), 171);
}

TEST_F(StartSceneTest, StartOpensTheWorkshopOnlyOnce)
{
    LoadStart();
    // Both calls fall in the same frame, before the requested scene can load. Taps would run
    // frames between them.
    FindObjectOfType<StartScene>()->OnStartClick();
    FindObjectOfType<StartScene>()->OnStartClick();
    Step();
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex);
    Step(2);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex) << "no second load";
}

class StartSceneWithoutDesignsTest : public GameTest {
protected:
    // A member is built before SetUp runs, so this asset root is already in place when the base
    // starts the game.
    TempAssetRoot _assets{{"Data/CraftingObjects"}};
};

TEST_F(StartSceneWithoutDesignsTest, SaysSoAndOffersNothingToStart)
{
    // This fixture stands on GameTest, so it registers the scenes itself; the other fixture's
    // SetUp would fail here for want of two designs.
    RegisterScenes(GetEngine());
    // Clears any order that another test left in memory, which would make the null check below
    // fail. The same call at the end cleans up after this test.
    MegaGameData::Reset();
    Game().LoadScene(StoreSceneIndex);
    Step();

    EXPECT_TRUE(_log.Contains(LogLevel::Error, "There are no plate designs to craft"));
    EXPECT_EQ(MegaGameData::PlateInfo(), nullptr);
    EXPECT_FALSE(FindObjectByName("Start")->GetComponent<Button>()->Interactable());
    // Called directly, past the disabled button, so the handler itself has to refuse when there is
    // no order.
    FindObjectOfType<StartScene>()->OnStartClick();
    Step();
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
    MegaGameData::Reset();
}

} // namespace
} // namespace voralind::testing
