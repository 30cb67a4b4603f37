// OrderBooking: one finished order is counted, placed and paid exactly once, whatever
// instant the process dies at, and the day's diamonds follow the pieces' stars.
// Ideas for future tests: a journal written by a newer game with extra keys; a save
// folder that turns read-only between the booking and the payout.
#include "progress/OrderBooking.h"

#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "data/ProgressLevelListSO.h"
#include "progress/CoinLedger.h"
#include "progress/FileUtils.h"
#include "progress/MegaGameData.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace voralind::testing {
namespace {

// Day 0 orders Plate_06, Plate_00, Plate_04; day 1 Plate_02, Plate_08, Plate_06.
ProgressLevelListSO ThreeOrderDays()
{
    ProgressLevelListSO days;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // with a result. A failed parse is reported, but the caller still gets the list as it is.
    EXPECT_TRUE(Json::FromText(R"({"_dayList":["Day_01","Day_02"]})", days));
    return days;
}

CraftingPlateInfo Finished(const char* piece, int32_t stars, int32_t coins, bool finished = true)
{
    CraftingPlateInfo plate;
    plate.CraftingObjectSo = DataAssets::Get<CraftingObjectSO>(piece);
    plate.Stars = stars;
    plate.PlateMoney = coins;
    plate.State = finished ? CraftingPlateState::Finished : CraftingPlateState::Started;
    return plate;
}

// Leaves a piece's record as an earlier order would, with only the stars set, since they decide
// the day's diamonds. The folder is made first because it need not exist in a new save folder.
void SaveRecord(const char* piece, float stars)
{
    OrderData record;
    record.OrderStars = stars;
    std::filesystem::create_directories(Storage::DataPath() / OrderData::FOLDER);
    FileUtils::SaveObject(record, OrderData::FileName(piece));
}

OrderData LoadRecord(const std::string& piece)
{
    return FileUtils::LoadObject(OrderData::FileName(piece), [] { return OrderData(); });
}

// Writes only to disk and leaves MegaGameData as it is. A test that needs the record in memory has
// to pass PlayerOnDisk to SetUserInfo itself.
void StartPlayer(int32_t money, int32_t diamonds, int32_t orders, DayInfo place)
{
    UserInfo info;
    info.SetMoney(money);
    info.SetDiamonds(diamonds);
    info.SetCompletedOrders(orders);
    FileUtils::SaveObject(info, MegaGameData::USER_INFO_FILE_NAME);
    place.Save();
}

// What a new process finds: the player record on disk, nothing in memory.
UserInfo PlayerOnDisk()
{
    return FileUtils::LoadObject(MegaGameData::USER_INFO_FILE_NAME, [] { return UserInfo(); });
}

// MegaGameData is static, so it is reset before and after each test. The destructor body runs
// before the members are destroyed, so the second reset happens while the save folder object still
// exists.
class OrderBookingTest : public ::testing::Test {
protected:
    OrderBookingTest() { MegaGameData::Reset(); }
    ~OrderBookingTest() override
    {
        // A hook set by a test captures that test's locals, which are gone by now, so it has to be
        // removed before another file is replaced.
        FileSystem::SetReplaceHook(nullptr);
        MegaGameData::Reset();
    }

    TempSaveFolder _folder;
    ProgressLevelListSO _days = ThreeOrderDays();
    LogCapture _log;
};

TEST_F(OrderBookingTest, AThreeOrderDayCountsPlacesAndRecordsEachOrder)
{
    // The piece's record as each write left it: the first without, the second with the diamonds.
    std::map<std::string, std::vector<std::string>> writes;
    FileSystem::SetReplaceHook([&](const std::filesystem::path& path, FileSystem::ReplaceMoment moment) {
        // After the rename the new content can be read under its final name; the folder check
        // keeps only the pieces' records.
        if (moment == FileSystem::ReplaceMoment::AfterRename && path.parent_path().filename() == "PlateInfo") {
            writes[path.stem().string()].push_back(FileSystem::ReadText(path).value_or(""));
        }
    });
    struct Case {
        const char* piece;
        int32_t stars;
        int32_t coins;
        DayInfo after;
        int32_t orderNumber;
        int32_t dayNumber;
        bool completed;
        int32_t diamonds;
    };
    // Day 0 has three orders, so the third moves the place to {1, 0} and DayNumber is already 1.
    // Its diamonds are those of the whole day: 3 stars give 30, 2 give 15 and 1 gives 5, together
    // 50.
    const Case cases[] = {
        {"Plate_06", 3, 40, {0, 1}, 1, 0, false, 0},
        {"Plate_00", 2, 25, {0, 2}, 2, 0, false, 0},
        {"Plate_04", 1, 10, {1, 0}, 3, 1, true, 50},
    };
    int32_t coins = 0;
    for (const Case& c : cases) {
        const CraftingPlateInfo plate = Finished(c.piece, c.stars, c.coins);
        const std::optional<OrderBooking> booking = OrderBooking::Book(_days, &plate);
        ASSERT_TRUE(booking) << c.piece;
        const OrderData& order = booking->order;
        EXPECT_EQ(DayInfo::Load(), c.after) << c.piece;
        EXPECT_EQ(MegaGameData::OrderNumber(), c.orderNumber) << c.piece;
        EXPECT_EQ(order.OrderNumber, c.orderNumber) << c.piece;
        EXPECT_EQ(order.DayNumber, c.dayNumber) << c.piece;
        EXPECT_EQ(order.DayWasCompleted, c.completed) << c.piece;
        EXPECT_EQ(order.OrderStars, float(c.stars)) << c.piece;
        EXPECT_EQ(order.MoneyForOrder, c.coins) << c.piece;
        EXPECT_EQ(order.DiamondsForOrder, c.diamonds) << c.piece;
        EXPECT_EQ(LoadRecord(c.piece), order) << c.piece;
        // The local sum still lacks this order, because it grows only after PayCoins below.
        EXPECT_EQ(MegaGameData::Money(), coins) << "booking credits nothing";
        EXPECT_EQ(OrderBooking::PayCoins(1), c.coins);
        coins += c.coins;
        EXPECT_EQ(OrderBooking::PayDiamonds(1), c.diamonds);
    }
    EXPECT_EQ(PlayerOnDisk().Money(), 75);
    EXPECT_EQ(PlayerOnDisk().Diamonds(), 50);
    EXPECT_EQ(PlayerOnDisk().CompletedOrders(), 3);
    EXPECT_FALSE(OrderBooking::Load()) << "the journal closes once everything is paid";

    ASSERT_EQ(writes["Plate_06"].size(), 2u);
    EXPECT_EQ(writes["Plate_06"][0], writes["Plate_06"][1]) << "no day completed: no diamonds in either";
    ASSERT_EQ(writes["Plate_04"].size(), 2u);
    EXPECT_EQ(writes["Plate_04"][0], R"({"OrderNumber":3,"MoneyForOrder":10,"DayNumber":1,"DayWasCompleted":true,)"
                                     R"("OrderStars":1.0,"DiamondsForOrder":0,"GiftPreviousProgress":0.0,)"
                                     R"("GiftCurrentProgress":0.0})");
    EXPECT_EQ(writes["Plate_04"][1], R"({"OrderNumber":3,"MoneyForOrder":10,"DayNumber":1,"DayWasCompleted":true,)"
                                     R"("OrderStars":1.0,"DiamondsForOrder":50,"GiftPreviousProgress":0.0,)"
                                     R"("GiftCurrentProgress":0.0})");
}

TEST_F(OrderBookingTest, DiamondsForADayFollowItsPiecesStars)
{
    struct Case {
        std::vector<float> stars; // Plate_06, Plate_00, Plate_04; negative: no record
        int32_t diamonds;
    };
    // 2.5 stars already earn the 30 of a 3-star piece and 1.5 the 15 of a 2-star piece, while 1, 0
    // and a missing record give 5 each. So {-1, 3, 3} is 5 + 30 + 30 = 65 and {2.5, 1.5, 0} is 30
    // + 15 + 5 = 50.
    const Case cases[] = {
        {{3, 2, 1}, 50}, {{3, 3, 3}, 90}, {{1, 1, 1}, 15}, {{-1, 3, 3}, 65}, {{-1, -1, -1}, 15}, {{2.5f, 1.5f, 0}, 50},
    };
    const char* pieces[] = {"Plate_06", "Plate_00", "Plate_04"};
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i) {
            if (c.stars[i] < 0) {
                // The records of the case before are still in the folder, so a piece without one
                // needs its file deleted.
                std::filesystem::remove(_folder.Path() / OrderData::FileName(pieces[i]));
            } else {
                SaveRecord(pieces[i], c.stars[i]);
            }
        }
        EXPECT_EQ(OrderBooking::DiamondsForDay(_days, 0), c.diamonds) << c.stars[0] << c.stars[1] << c.stars[2];
        EXPECT_EQ(OrderBooking::DiamondsForDay(_days, -2), c.diamonds) << "the day clamps";
    }
}

TEST_F(OrderBookingTest, PastTheLastDayItsPiecesComeAgainInOrder)
{
    StartPlayer(0, 0, 0, {1, 0});
    const char* expected[] = {"Plate_02", "Plate_08", "Plate_06", "Plate_02", "Plate_08", "Plate_06", "Plate_02"};
    // Seven orders from {1, 0} are two full rounds of three and one more, so the day goes 1, 2, 3
    // and ends at {3, 1}. Days 2 and 3 are not in the list and give the pieces of day 1.
    for (int i = 0; i < 7; ++i) {
        const DayInfo place = DayInfo::Load();
        const CraftingObjectSO* piece = _days.GetPlate(place.DayIndex(), place.DayOrderIndex());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->AssetName(), expected[i]) << i;
        EXPECT_EQ(_days.GetDayOrderCount(place.DayIndex()), 3);
        const CraftingPlateInfo plate = Finished(expected[i], 3, 5);
        ASSERT_TRUE(OrderBooking::Book(_days, &plate));
        OrderBooking::PayCoins(1);
        OrderBooking::PayDiamonds(1);
    }
    EXPECT_EQ(DayInfo::Load(), DayInfo(3, 1)) << "the day keeps counting";
}

TEST_F(OrderBookingTest, ASecondPayoutPaysNothing)
{
    // {0, 2} is the last order of its day, so booking it completes the day and there are diamonds
    // to pay.
    StartPlayer(100, 10, 2, {0, 2});
    // Not zero, so that adding to the ledger can be told from overwriting it.
    CoinLedger::SetValue(15.0f);
    const CraftingPlateInfo plate = Finished("Plate_04", 3, 40);
    ASSERT_TRUE(OrderBooking::Book(_days, &plate));
    // 40 coins times 3. The later calls return 0 whatever their multiplier, because the coins of
    // this booking are already paid.
    EXPECT_EQ(OrderBooking::PayCoins(3), 120);
    EXPECT_EQ(OrderBooking::PayCoins(1), 0);
    EXPECT_EQ(OrderBooking::PayCoins(3), 0);
    EXPECT_FLOAT_EQ(CoinLedger::Value(), 15.0f + 120.0f) << "the plate-unlock ledger grows with the coins, once";
    const int32_t diamonds = OrderBooking::PayDiamonds(1);
    EXPECT_EQ(diamonds, 5 + 5 + 30) << "two pieces without records, one of 3 stars";
    EXPECT_EQ(OrderBooking::PayDiamonds(3), 0);
    EXPECT_EQ(PlayerOnDisk().Money(), 220);
    EXPECT_EQ(PlayerOnDisk().Diamonds(), 10 + diamonds);
    EXPECT_EQ(MegaGameData::Money(), 220);
}

TEST_F(OrderBookingTest, TheOrderCountIsKeptWhenNoSceneLoadedThePlayerRecord)
{
    StartPlayer(7, 0, 4, {0, 0});
    // MegaGameData refuses a write without a record, so the count can reach the file only if
    // booking takes the record from disk. The money must stay 7; a blank record saved in its place
    // would show 0.
    ASSERT_EQ(MegaGameData::UserInfo(), nullptr);
    const CraftingPlateInfo plate = Finished("Plate_06", 2, 3);
    ASSERT_TRUE(OrderBooking::Book(_days, &plate));
    EXPECT_EQ(PlayerOnDisk().CompletedOrders(), 5);
    EXPECT_EQ(PlayerOnDisk().Money(), 7);
}

TEST_F(OrderBookingTest, PlacesFromDiskOutOfRangeAreBroughtIntoTheDay)
{
    struct Case {
        DayInfo onDisk;
        DayInfo finished;
        DayInfo after;
    };
    // {0, 11} lies past the three orders of day 0 and becomes its last, {0, 2}, so the next place
    // is {1, 0}. Negative values go up to 0, but day 6 stays 6 though the list ends at day 1.
    const Case cases[] = {
        {{0, 11}, {0, 2}, {1, 0}},  // an old start screen's place: twelve designs as one day
        {{-3, -5}, {0, 0}, {0, 1}}, // a damaged file
        {{6, 1}, {6, 1}, {6, 2}},   // past the last day
    };
    for (const Case& c : cases) {
        c.onDisk.Save();
        const CraftingPlateInfo plate = Finished("Plate_06", 3, 0);
        const std::optional<OrderBooking> booking = OrderBooking::Book(_days, &plate);
        ASSERT_TRUE(booking);
        EXPECT_EQ(booking->finishedPlace, c.finished) << c.onDisk.DayIndex() << "/" << c.onDisk.DayOrderIndex();
        EXPECT_EQ(DayInfo::Load(), c.after) << c.onDisk.DayIndex() << "/" << c.onDisk.DayOrderIndex();
        // The order is worth 0 coins, but both payouts are still made so that its journal is
        // closed before the next case.
        OrderBooking::PayCoins(1);
        OrderBooking::PayDiamonds(1);
    }
}

TEST_F(OrderBookingTest, AnOrderWithoutADesignIsNotBooked)
{
    // The design is left unset. Book gives an empty result for this plate and for a null one, and
    // Return reports the error; none of them may leave a journal or move the place.
    CraftingPlateInfo plate;
    EXPECT_FALSE(OrderBooking::Book(_days, &plate));
    EXPECT_FALSE(OrderBooking::Book(_days, nullptr));
    OrderBooking::Return(plate);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "An order without a plate design cannot be handed in"));
    EXPECT_FALSE(OrderBooking::Load());
    EXPECT_EQ(DayInfo::Load(), DayInfo(0, 0));
}

TEST_F(OrderBookingTest, TheGiftMeterHookGivesTheProgressAndIsSetOnce)
{
    std::vector<float> commits;
    // preview gives the progress before and after this order, and both go into the order record;
    // commit receives the second number, 0.5, once.
    GiftMeterHook gifts{.preview = [] { return std::pair{0.25f, 0.5f}; },
                        .commit = [&](float progress) { commits.push_back(progress); }};
    const CraftingPlateInfo plate = Finished("Plate_06", 3, 0);
    const std::optional<OrderBooking> booking = OrderBooking::Book(_days, &plate, gifts);
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->order.GiftPreviousProgress, 0.25f);
    EXPECT_EQ(booking->order.GiftCurrentProgress, 0.5f);
    EXPECT_EQ(commits, std::vector<float>{0.5f});

    OrderBooking::PayCoins(1);
    const CraftingPlateInfo next = Finished("Plate_00", 3, 0);
    ASSERT_TRUE(OrderBooking::Book(_days, &next));
    EXPECT_TRUE(_log.Contains(LogLevel::Message, "No gift meter: the order moves no gift"));
}

// The process is killed at every file replacement of a hand-in, booking and payout in
// turn (just before and just after each rename or delete); a restart then finishes the
// booking as the store does. The order counts once, its coins and diamonds are paid once.
TEST_F(OrderBookingTest, AKillAtAnyReplacementCountsAndPaysExactlyOnce)
{
    constexpr int Completed = 7;
    int killedRuns = 0;
    // There is no upper limit: killAt grows until a child makes too few replacements to reach it
    // and gets to its end, which leaves the loop through the Completed exit code.
    for (int killAt = 0;; ++killAt) {
        TempSaveFolder folder;
        MegaGameData::Reset();
        StartPlayer(100, 10, 2, {0, 2});
        // With the 1 star of Plate_04, the two records make 30 + 15 + 5 = 50 diamonds for the day.
        SaveRecord("Plate_06", 3.0f);
        SaveRecord("Plate_00", 2.0f);

        // fork copies buffered output too, so text still pending here could be printed by both
        // processes.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int events = 0;
            // Set in the child only, so the restart in the parent runs without it. _exit skips
            // destructors, so a killed child does not delete the folder that the parent reads
            // next.
            FileSystem::SetReplaceHook([&](const std::filesystem::path&, FileSystem::ReplaceMoment) {
                if (events++ == killAt) {
                    ::_exit(0);
                }
            });
            // The store's own start: the player record first.
            MegaGameData::SetUserInfo(PlayerOnDisk());
            // The hand-in comes first: once it is on disk, Resume can finish the order even if
            // Book never ran in this process.
            OrderBooking::Return(Finished("Plate_04", 1, 40));
            const CraftingPlateInfo plate = Finished("Plate_04", 1, 40);
            OrderBooking::Book(_days, &plate);
            // Three here and one after the restart, so the final money tells which payout reached
            // the disk.
            OrderBooking::PayCoins(3);
            OrderBooking::PayDiamonds(1);
            ::_exit(Completed);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A crash ends the child by a signal and fails here instead of passing for a planned kill.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == Completed) {
            break;
        }
        ++killedRuns;

        // The restart: a new process loads the player record, then the store resumes.
        MegaGameData::Reset();
        MegaGameData::SetUserInfo(PlayerOnDisk());
        if (OrderBooking::Resume(_days)) {
            // Both payouts are called even if the child had already made one of them; that one
            // then returns 0.
            OrderBooking::PayCoins(1);
            OrderBooking::PayDiamonds(1);
        }
        const UserInfo player = PlayerOnDisk();
        SCOPED_TRACE(::testing::Message() << "killed at replacement " << killAt);
        EXPECT_FALSE(OrderBooking::Load()) << "the restart closes the journal";
        if (killAt == 0) {
            // Before the hand-in reached the disk: the order was never returned.
            EXPECT_EQ(player.CompletedOrders(), 2);
            EXPECT_EQ(DayInfo::Load(), DayInfo(0, 2));
            EXPECT_EQ(player.Money(), 100);
            continue;
        }
        EXPECT_EQ(player.CompletedOrders(), 3);
        EXPECT_EQ(DayInfo::Load(), DayInfo(1, 0));
        // 140 when the restart paid, 220 when the child's triple payout had already got through;
        // 260 would mean that both did.
        EXPECT_TRUE(player.Money() == 100 + 40 || player.Money() == 100 + 120) << player.Money();
        EXPECT_EQ(player.Diamonds(), 10 + 50);
        const OrderData record = LoadRecord("Plate_04");
        EXPECT_EQ(record.OrderNumber, 3);
        EXPECT_EQ(record.DiamondsForOrder, 50);
    }
    // The factor 2 stands for the two moments of each replacement, before and after, which makes
    // at least 20 killed runs.
    EXPECT_GE(killedRuns, 2 * (1 + 5 + 4)) << "hand-in, booking (journal and five files), two payouts (journal and player each)";
}

} // namespace
} // namespace voralind::testing
