// CraftingPlateInfo: the order being crafted, held by MegaGameData between the store
// and the workshop scenes. In memory only; the finish stage writes its stars and coins.
#pragma once

#include <cstdint>

namespace voralind {

class CraftingObjectSO; // data/: the authored plate design

enum class CraftingPlateState : int32_t { Started = 0, Finished = 1 };

struct CraftingPlateInfo {
    const CraftingObjectSO* CraftingObjectSo = nullptr; // the ordered piece; an asset that lives for the process
    int32_t PlateMoney = 0;                              // coins earned, written by the finish stage
    int32_t Stars = 3;                                   // whole stars; the finish stage rounds its score up
    CraftingPlateState State = CraftingPlateState::Started;

    bool PlateIsCompleted() const { return State == CraftingPlateState::Finished; }
};

} // namespace voralind
