// StoreContent: what the store sells and the shop room's levels, as the data loaders
// read them, with the pictures they name:
//   Data/Skins/<Name>.json       every skin: tools (the masked tool shader), stoves and
//                                wheels (their own material), colours
//   Data/SkinLists/Skins.json    the catalogue in shop order and the set a new player wears
//   Data/SkinShop/Tabs.json      the shop's tabs: their skins and the price of one opening
//   Data/Gifts/Gifts.json        the gift meter's skins, in the order they are given
//   Data/FloatLists/PlatePrices.json  the price of the next plate design by designs owned
//   Data/Interior/ShopRoom.json  four looks each of floor, decor and ceiling, with prices
//   Pictures/Skins/, Pictures/Interior/  the skins' maps and icons, the room's textures
// Output is deterministic. Progression() plays the prices against the designs' payouts.
#pragma once

#include "platform/Core.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voralind::StoreContent {

struct File {
    std::string path;          // under assets/
    std::string text;          // JSON files
    int width = 0, height = 0; // pictures (text empty)
    std::vector<Color32> pixels; // row 0 at the bottom
    bool IsPicture() const { return width > 0; }
};

// Every file, data first, then the pictures.
std::vector<File> BuildAll();
std::vector<uint8_t> EncodePng(const File& picture);
// The folders BuildAll fills alone (nothing else belongs in them).
std::vector<std::string> Folders();

// Prices, shared with the progression below.
struct ShopTab {
    int skinType = 0;              // SkinType
    int buyPrice = 0;              // coins for one opening
    std::vector<std::string> skins; // in shop order
    std::vector<std::string> buyable; // the Default-purchase skins a new player lacks
};
std::vector<ShopTab> Tabs();
std::vector<float> PlatePrices();
// Per kind (Floor 0, Decor 1, Ceil 2): the prices of levels 0..3 (the last 0).
std::vector<std::vector<int>> InteriorPrices();

// One day of the first days as a player earning the typical payout buys it: coins and
// diamonds earned so far and what became affordable and was bought that day.
struct Day {
    int day = 0;          // 1-based
    int coins = 0;        // earned up to the end of this day
    int diamonds = 0;
    std::vector<std::string> bought;
};
// Days of three orders in the designs' order; an order pays 20 coins per working stage
// (10 and a first bonus, most of a second), a day 15 diamonds per piece (2 stars each).
// Every day the player opens the cheapest affordable tab, unlocks the next design with
// the ledger and buys the cheapest affordable interior level, as long as each can.
std::vector<Day> Progression(int days);
std::string ProgressionTable(int days);

} // namespace voralind::StoreContent
