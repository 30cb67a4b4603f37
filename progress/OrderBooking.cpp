/*
 * Books a handed-in plate as one finished order and pays its rewards, with a journal file that
 * lets a stopped game carry on. Return writes the journal unbooked; Book works out the results,
 * writes them to the journal and only then applies them. PayCoins and PayDiamonds follow the same
 * order, journal first, and delete the journal once everything is paid. Settle closes a booked
 * journal that was left open. Applying sets final values worked out from the stored before-values
 * instead of adding to the current ones, so it can be repeated.
 */
#include "progress/OrderBooking.h"

#include "data/CraftingObjectSO.h"
#include "data/ProgressLevelListSO.h"
#include "platform/Core.h"
#include "platform/Storage.h"
#include "progress/CoinLedger.h"
#include "progress/FileUtils.h"
#include "progress/MegaGameData.h"

#include <algorithm>
#include <tuple>

namespace voralind {
namespace {

constexpr const char* Subsystem = "progress";

bool WriteJournal(const OrderBooking& booking)
{
    return FileUtils::WriteText(OrderBooking::FILE_NAME, Json::ToText(booking));
}

void DeleteJournal()
{
    if (const std::optional<std::filesystem::path> path = Storage::ResolveFile(OrderBooking::FILE_NAME)) {
        if (!FileSystem::Delete(*path)) {
            Log::Warning(Subsystem, Concat("Could not delete ", OrderBooking::FILE_NAME));
        }
    }
}

// The player record to book into, loaded here when no scene has loaded it yet.
UserInfo CurrentUserInfo()
{
    if (!MegaGameData::UserInfo()) {
        MegaGameData::SetUserInfo(FileUtils::LoadObject(MegaGameData::USER_INFO_FILE_NAME, [] { return UserInfo(); }));
    }
    // Returns a copy: changes reach the record only through a setter such as SetUserInfoAndSave.
    return *MegaGameData::UserInfo();
}

void WriteOrderRecord(const std::string& piece, const OrderData& order)
{
    if (const std::optional<std::filesystem::path> folder = Storage::ResolveFile(OrderData::FOLDER)) {
        Storage::EnsureDataPath();
        FileSystem::CreateFolder(*folder);
    }
    // The file name comes from the piece alone, so a later order of the same piece replaces this
    // record.
    FileUtils::SaveObject(order, OrderData::FileName(piece));
}

// Sets the player record to what the booking and its payouts decided; safe to repeat.
void ApplyPlayer(const OrderBooking& booking)
{
    UserInfo info = CurrentUserInfo();
    info.SetCompletedOrders(booking.order.OrderNumber);
    // A multiplier of 0 means not paid yet and leaves the balance as it is. With 100 coins before,
    // 40 for the order and multiplier 2 the balance is set to 180, however often this runs.
    if (booking.coinsMultiplier > 0) {
        info.SetMoney(booking.moneyBefore + booking.coinsMultiplier * booking.order.MoneyForOrder);
        CoinLedger::SetValue(booking.ledgerBefore + float(booking.coinsMultiplier * booking.order.MoneyForOrder));
    }
    if (booking.diamondsMultiplier > 0) {
        info.SetDiamonds(booking.diamondsBefore + booking.diamondsMultiplier * booking.order.DiamondsForOrder);
    }
    MegaGameData::SetUserInfoAndSave(info);
}

// Sets every file the booking decided to its value; safe to repeat.
void Apply(const OrderBooking& booking, const GiftMeterHook& gifts)
{
    ApplyPlayer(booking);
    booking.place.Save();
    // The hook may come without a commit; the meter is then left as it is.
    if (gifts.commit) {
        gifts.commit(booking.order.GiftCurrentProgress);
    }
    // Written twice, as the reward panels once read it: without and with the day's diamonds.
    OrderData first = booking.order;
    first.DiamondsForOrder = 0;
    WriteOrderRecord(booking.piece, first);
    WriteOrderRecord(booking.piece, booking.order);
}

// Pays ×1 whatever is unpaid, sets everything again and closes the journal.
void Settle(OrderBooking booking, const GiftMeterHook& gifts)
{
    Log::Message(Subsystem, Concat("Paying out the order of ", booking.piece, " left open when the game stopped"));
    // Only an unpaid reward gets ×1; a multiplier already in the journal, such as 2, is kept.
    if (booking.coinsMultiplier == 0) {
        booking.coinsMultiplier = 1;
    }
    // Diamonds are owed only when the order finished its day.
    if (booking.order.DayWasCompleted && booking.diamondsMultiplier == 0) {
        booking.diamondsMultiplier = 1;
    }
    // The chosen multipliers must be on disk before they are applied. When the write fails,
    // nothing is applied and the journal is not deleted.
    if (WriteJournal(booking)) {
        Apply(booking, gifts);
        DeleteJournal();
    }
}

} // namespace

std::optional<OrderBooking> OrderBooking::Load()
{
    const std::optional<std::string> text = FileUtils::ReadText(FILE_NAME);
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    std::optional<OrderBooking> booking = Json::Parse<OrderBooking>(*text, &error);
    // A booking without a piece counts as unreadable, since the order's record is filed under that
    // name.
    if (!booking || booking->piece.empty()) {
        Log::Error(Subsystem, Concat(FILE_NAME, " is unreadable and is left as it is: ", error));
        return std::nullopt;
    }
    return booking;
}

void OrderBooking::Return(const CraftingPlateInfo& plate)
{
    if (!plate.CraftingObjectSo) {
        Log::Error(Subsystem, "An order without a plate design cannot be handed in");
        return;
    }
    if (std::optional<OrderBooking> open = Load()) {
        // A booked order is settled before the new journal replaces its file, or its unpaid
        // rewards would be lost.
        if (open->booked) {
            Settle(*open, {});
        } else {
            Log::Warning(Subsystem, Concat("The order of ", open->piece, " was never booked; it is replaced"));
        }
    }
    OrderBooking booking;
    booking.piece = plate.CraftingObjectSo->AssetName();
    booking.stars = plate.Stars;
    booking.money = plate.PlateMoney;
    booking.finished = plate.PlateIsCompleted();
    WriteJournal(booking);
}

std::optional<OrderBooking> OrderBooking::Book(const ProgressLevelListSO& days, const CraftingPlateInfo* plate,
                                                const GiftMeterHook& gifts)
{
    OrderBooking booking;
    if (std::optional<OrderBooking> journal = Load(); journal && journal->booked) {
        // Booked by a process that stopped: finish it, then book this one.
        Settle(*journal, gifts);
    } else if (journal) {
        // The values saved by Return win over the plate passed in; the plate is used only when no
        // piece came from the journal.
        booking = std::move(*journal);
    }
    if (booking.piece.empty()) {
        if (!plate || !plate->CraftingObjectSo) {
            return std::nullopt;
        }
        booking.piece = plate->CraftingObjectSo->AssetName();
        booking.stars = plate->Stars;
        booking.money = plate->PlateMoney;
        booking.finished = plate->PlateIsCompleted();
    }
    // Must come after Settle, which may just have changed the coins, diamonds and order count.
    const UserInfo info = CurrentUserInfo();

    // The place as it stands on disk; an old or damaged file is brought into the list.
    DayInfo place = DayInfo::Load();
    const int32_t dayBefore = std::max(place.DayIndex(), 0);
    // At least 1, so that the upper bound of the clamp below cannot fall under 0.
    const int32_t ordersInDay = std::max(days.GetDayOrderCount(dayBefore), 1);
    place = DayInfo(dayBefore, std::clamp(place.DayOrderIndex(), 0, ordersInDay - 1));
    booking.finishedPlace = place;
    // With three orders in the day, index 1 moves on to index 2, and index 2 moves on to index 0
    // of the next day.
    booking.place = place.DayOrderIndex() + 1 >= ordersInDay ? DayInfo(dayBefore + 1, 0)
                                                              : DayInfo(dayBefore, place.DayOrderIndex() + 1);

    float previous = 0.0f;
    float current = 0.0f;
    // Only asks for the meter's values; the meter itself changes when Apply calls commit. Without
    // a preview both values stay 0.
    if (gifts.preview) {
        std::tie(previous, current) = gifts.preview();
    } else {
        Log::Message(Subsystem, "No gift meter: the order moves no gift");
    }

    OrderData& order = booking.order;
    order = OrderData();
    order.OrderNumber = info.CompletedOrders() + 1;
    order.MoneyForOrder = booking.money;
    order.DayNumber = booking.place.DayIndex();
    // The place has already moved on, so a different day number means this order was the last of
    // dayBefore.
    order.DayWasCompleted = booking.place.DayIndex() != dayBefore;
    order.OrderStars = float(booking.stars);
    order.GiftPreviousProgress = previous;
    order.GiftCurrentProgress = current;
    if (order.DayWasCompleted) {
        // Counts the day just finished, not the new one. The piece and its stars are passed along
        // because this order's record is not written until Apply.
        order.DiamondsForOrder = DiamondsForDay(days, dayBefore, booking.piece, order.OrderStars);
    }
    // These before-values are the base of both payouts; the multipliers start at 0 so that nothing
    // counts as paid.
    booking.moneyBefore = info.Money();
    booking.diamondsBefore = info.Diamonds();
    booking.ledgerBefore = CoinLedger::Value();
    booking.coinsMultiplier = 0;
    booking.diamondsMultiplier = 0;
    booking.booked = true;

    if (!WriteJournal(booking)) {
        // Without its journal a booking could count twice after a kill: it waits for the next start.
        Log::Error(Subsystem, Concat("The order of ", booking.piece, " could not be booked"));
        return std::nullopt;
    }
    // If the game stops from here on, the journal is already booked and Settle sets the same
    // values again.
    Apply(booking, gifts);
    return booking;
}

// Gives a booking back only for an order that was handed in but not booked. A booked one is paid
// out here, leaving nothing for the caller to pay.
std::optional<OrderBooking> OrderBooking::Resume(const ProgressLevelListSO& days, const GiftMeterHook& gifts)
{
    std::optional<OrderBooking> journal = Load();
    if (!journal) {
        return std::nullopt;
    }
    if (journal->booked) {
        Settle(*journal, gifts);
        return std::nullopt;
    }
    // No plate is needed: Book reads the same journal again and takes the piece from it.
    return Book(days, nullptr, gifts);
}

int32_t OrderBooking::PayCoins(int32_t multiplier)
{
    std::optional<OrderBooking> booking = Load();
    // A multiplier above 0 marks the coins as paid, so a second call pays nothing.
    if (!booking || !booking->booked || booking->coinsMultiplier > 0 || multiplier < 1) {
        return 0;
    }
    booking->coinsMultiplier = multiplier;
    // The multiplier is saved before the coins are given; after a stop in between, Settle pays
    // with this same multiplier.
    if (!WriteJournal(*booking)) {
        return 0;
    }
    // Only the player record is set: Book has already applied the place, the gift meter and the
    // order's record.
    ApplyPlayer(*booking);
    // While IsPaid is false the journal stays, so that the other reward can still be paid.
    if (booking->IsPaid()) {
        DeleteJournal();
    }
    return multiplier * booking->order.MoneyForOrder;
}

int32_t OrderBooking::PayDiamonds(int32_t multiplier)
{
    std::optional<OrderBooking> booking = Load();
    if (!booking || !booking->booked || !booking->order.DayWasCompleted || booking->diamondsMultiplier > 0 ||
        multiplier < 1) {
        return 0;
    }
    booking->diamondsMultiplier = multiplier;
    if (!WriteJournal(*booking)) {
        return 0;
    }
    // Sets coins that are already paid once more, to the same sum, because they too are worked out
    // from the before-values.
    ApplyPlayer(*booking);
    if (booking->IsPaid()) {
        DeleteJournal();
    }
    return multiplier * booking->order.DiamondsForOrder;
}

int32_t OrderBooking::DiamondsForDay(const ProgressLevelListSO& days, int32_t day, std::string_view override,
                                     float overrideStars)
{
    // The same clamped day serves the order count and the plates, so the two belong together.
    const int d = days.ClampedDay(day);
    int32_t total = 0;
    for (int i = 0; i < days.GetDayOrderCount(d); ++i) {
        const CraftingObjectSO* piece = days.GetPlate(d, i);
        if (!piece) {
            continue;
        }
        // The booked piece counts with the stars given here, as its file may still hold an earlier
        // order's. A piece listed twice in the day counts both times.
        if (!override.empty() && piece->AssetName() == override) {
            total += DiamondsForStars(overrideStars);
            continue;
        }
        const OrderData record = FileUtils::LoadObject(OrderData::FileName(piece->AssetName()), [] { return OrderData(); });
        total += DiamondsForStars(record.OrderStars);
    }
    return total;
}

} // namespace voralind
