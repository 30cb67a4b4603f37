// The workshop's panels, one per stage that has one (None: the stage shows no panel).
#pragma once

#include <cstdint>
#include <string>

namespace voralind {

enum class InGamePanelType : int32_t {
    None = 0,
    Molding = 1,
    MoldingEdge = 2,
    Cutting = 3,
    Painting = 4,
    Bake = 5,
    Finish = 6,
};

// The member's name ("Molding"); the number for a value outside the list.
inline std::string EnumName(InGamePanelType type)
{
    switch (type) {
    case InGamePanelType::None: return "None";
    case InGamePanelType::Molding: return "Molding";
    case InGamePanelType::MoldingEdge: return "MoldingEdge";
    case InGamePanelType::Cutting: return "Cutting";
    case InGamePanelType::Painting: return "Painting";
    case InGamePanelType::Bake: return "Bake";
    case InGamePanelType::Finish: return "Finish";
    }
    return std::to_string(int32_t(type));
}

} // namespace voralind
