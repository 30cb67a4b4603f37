// Shaders: the shader names materials use, and the material properties each one reads.
// A property the material lacks takes the default given here (colours white, _Opacity 1,
// _TilingOffset (1, 1, 0, 0), a missing texture white, anything else 0).
//
//   "Standard"     lit: _MainTex × _Color × _BaseColor × _Albedo; alpha × _Opacity (below 1 blends)
//   "Unlit"        the same without light ("Unlit/Transparent" always blends)
//   "Plate"        the plate: _MainTex RGB × _MainColor RGB (the texture's alpha is glaze:
//                  shinier where painted); _HeightTex brightness is the surface height
//                  (white untouched, black a cut groove, drawn as relief through a normal
//                  from the height gradient; _ReliefDepth scales it, default 0.01 of the
//                  texture's span); _heat glows (0..1), _burned fires the clay (0..1),
//                  _overbaked chars it (0.5 when over-baked); _Speed > 0 streaks and wets
//                  the clay as it spins on the wheel (0 stops that look)
//   "PatternLine"  unlit, blended: _MainTex at uv × _TilingOffset.xy + _TilingOffset.zw
//                  (repeating), × _BaseColor
//   "Marker"       _BaseColor × _MainTex, softly shaded; blends when its alpha is below 1
//   "Chip"         lit clay chip: _Albedo × _MainTex, curled about its x axis by _Cut (0..1)
//   "Sprite"       unlit, blended: _MainTex × _Color × the sprite renderer's colour
//   "Stars"        unlit, blended: _MainTex × _Color over three slots across u; slots up
//                  to _starCount are in colour, the others greyed
//   "Polaroid"     unlit: _inputTexture × _Color
//   "MaskedTool"   lit tool skin: AlbedoMap × _Color × the mask colours MaskMap picks (its red,
//                  green and blue channels weigh RedMask_Color, GreenMask_Color and
//                  BlueMask_Color; what they leave uncovered stays white); mask colours
//                  default to white
// Other names draw as "Standard", with one warning per name.
#pragma once

#include <string_view>

namespace voralind::Shaders {

inline constexpr std::string_view Standard = "Standard";
inline constexpr std::string_view Unlit = "Unlit";
inline constexpr std::string_view UnlitTransparent = "Unlit/Transparent";
inline constexpr std::string_view Plate = "Plate";
inline constexpr std::string_view PatternLine = "PatternLine";
inline constexpr std::string_view Marker = "Marker";
inline constexpr std::string_view Chip = "Chip";
inline constexpr std::string_view Sprite = "Sprite";
inline constexpr std::string_view Stars = "Stars";
inline constexpr std::string_view Polaroid = "Polaroid";
inline constexpr std::string_view MaskedTool = "MaskedTool";

} // namespace voralind::Shaders
