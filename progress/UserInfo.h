// UserInfo: the player record of "UserInfo.json": coins, diamonds, stars and the count
// of finished orders. Change it through MegaGameData, which saves it on every change.
#pragma once

#include "platform/Storage.h"

#include <cstdint>

namespace voralind {

class UserInfo {
public:
    // Version 1, every count 0: a new player.
    UserInfo() = default;

    int32_t JsonVersion() const { return _jsonVersion; }
    int32_t Money() const { return _money; } // coins
    void SetMoney(int32_t money) { _money = money; }
    int32_t Diamonds() const { return _diamonds; }
    void SetDiamonds(int32_t diamonds) { _diamonds = diamonds; }
    float Stars() const { return _stars; } // total stars; nothing in the game raises it
    void SetStars(float stars) { _stars = stars; }
    int32_t CompletedOrders() const { return _completedOrders; } // orders finished since the first launch
    void SetCompletedOrders(int32_t completedOrders) { _completedOrders = completedOrders; }

    // The file's keys, in this order.
    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_jsonVersion", &UserInfo::_jsonVersion},
                          Json::Field{"_money", &UserInfo::_money},
                          Json::Field{"_diamonds", &UserInfo::_diamonds},
                          Json::Field{"_stars", &UserInfo::_stars},
                          Json::Field{"_dayCounter", &UserInfo::_dayCounter},
                          Json::Field{"_completedOrders", &UserInfo::_completedOrders}};
    }
    friend bool operator==(const UserInfo&, const UserInfo&) = default;

private:
    int32_t _jsonVersion = 1;
    int32_t _money = 0;
    int32_t _diamonds = 0;
    float _stars = 0.0f;
    int32_t _dayCounter = 0; // kept as stored; the game never changes it
    int32_t _completedOrders = 0;
};

} // namespace voralind
