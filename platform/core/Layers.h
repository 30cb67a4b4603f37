// Layers 0-31 with names, and masks over them. The game's layers: 8 "Tarelkas" (the
// plate), 9 "Pattern" (pattern lines), 10 "Tools" (instruments).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace voralind::LayerMask {

inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Tarelkas = 8;
inline constexpr int Pattern = 9;
inline constexpr int Tools = 10;
inline constexpr uint32_t Everything = 0xFFFFFFFFu;

int NameToLayer(std::string_view name);  // -1 for an unknown name
std::string LayerToName(int layer);      // "" for an unnamed layer
void SetLayerName(int layer, std::string name);
uint32_t GetMask(std::initializer_list<std::string_view> names);
inline constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

} // namespace voralind::LayerMask
