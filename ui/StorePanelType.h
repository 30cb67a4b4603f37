// The store's main canvas panels: the main menu, the shop and the interior screen.
#pragma once

#include <cstdint>
#include <string>

namespace voralind {

enum class StorePanelType : int32_t {
    Main = 0,
    Shop = 1,
    Interior = 2,
};

// The member's name ("Shop"); the number for a value outside the list.
inline std::string EnumName(StorePanelType type)
{
    switch (type) {
    case StorePanelType::Main: return "Main";
    case StorePanelType::Shop: return "Shop";
    case StorePanelType::Interior: return "Interior";
    }
    return std::to_string(int32_t(type));
}

} // namespace voralind
