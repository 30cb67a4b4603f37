// BoughtPlate, BoughtPlates: the unlocked plate designs of "boughtPlates.json", by the
// crafting object's asset name, in unlock order.
#pragma once

#include "platform/Storage.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voralind {

struct BoughtPlate {
    std::string name; // the crafting object's asset name ("Plate_03")

    BoughtPlate() = default;
    explicit BoughtPlate(std::string plateName) : name(std::move(plateName)) {}
    const std::string& Name() const { return name; }

    static constexpr auto Fields() { return std::tuple{Json::Field{"name", &BoughtPlate::name}}; }
    friend bool operator==(const BoughtPlate&, const BoughtPlate&) = default;
};

struct BoughtPlates {
    std::vector<BoughtPlate> boughtPlates;

    const std::vector<BoughtPlate>& BoughtPlatesList() const { return boughtPlates; }
    void AddBoughtPlate(BoughtPlate bought) { boughtPlates.push_back(std::move(bought)); }
    bool HasPurchased(std::string_view name) const
    {
        for (const BoughtPlate& plate : boughtPlates) {
            if (plate.name == name) {
                return true;
            }
        }
        return false;
    }

    static constexpr auto Fields() { return std::tuple{Json::Field{"boughtPlates", &BoughtPlates::boughtPlates}}; }
    friend bool operator==(const BoughtPlates&, const BoughtPlates&) = default;
};

} // namespace voralind
