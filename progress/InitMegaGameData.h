// InitMegaGameData: the start-up loader. When it is created in a scene it loads the
// player record and the bought items into MegaGameData, and writes the bought items
// back at once, so "boughtItemsInfo.json" exists from the very first launch.
//
// NOTE: add it to a scene before the data systems: the store system reads
// "boughtItemsInfo.json" when it is created and must find the "Tool_default" entry.
#pragma once

#include "platform/Core.h"
#include "progress/FileUtils.h"
#include "progress/UserBoughtItems.h"
#include "progress/UserInfo.h"

#include <string_view>

namespace voralind {

class InitMegaGameData : public Component {
public:
    // A new player: version 1, every count 0.
    static UserInfo CreateEmptyUserInfo();
    // The items a new player owns: the knife "Tool_default" (an Instrument).
    static UserBoughtItems CreateEmptyBoughtItems();
    // The start-up load (runs in Awake).
    void LoadDataAsync();

    template <typename MakeDefault>
    static auto LoadObject(std::string_view fileName, MakeDefault&& reset)
    {
        return FileUtils::LoadObject(fileName, std::forward<MakeDefault>(reset));
    }

protected:
    void Awake() override { LoadDataAsync(); }
};

} // namespace voralind
