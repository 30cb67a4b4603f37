/*
 * Keeps one table of 32 layer names, filled with defaults on first use and shared by the lookups,
 * renaming and mask building. A rename changes what later calls resolve to, while masks built
 * earlier keep their bits.
 */
#include "platform/core/Layers.h"

#include <array>

namespace voralind::LayerMask {
namespace {
std::array<std::string, 32>& Names()
{
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Tarelkas";
        n[9] = "Pattern";
        n[10] = "Tools";
        return n;
    }();
    return names;
}
} // namespace

int NameToLayer(std::string_view name)
{
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Unnamed slots hold an empty string, so an empty name is kept from matching the first of
        // them.
        if (!names[size_t(i)].empty() && names[size_t(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : std::string(); }

void SetLayerName(int layer, std::string name)
{
    if (layer >= 0 && layer < 32) {
        Names()[size_t(layer)] = std::move(name);
    }
}

uint32_t GetMask(std::initializer_list<std::string_view> names)
{
    uint32_t mask = 0;
    for (std::string_view n : names) {
        // An unknown name gives -1, which Bit turns into 0, so it adds nothing. {"UI", "Water"}
        // gives 0x20 | 0x10 = 0x30.
        mask |= Bit(NameToLayer(n));
    }
    return mask;
}

} // namespace voralind::LayerMask
