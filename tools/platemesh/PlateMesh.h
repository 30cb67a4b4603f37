// The plate mesh: a lathe of the plate's profile (local z up, centred on the origin,
// diameter about 1) with its blend shapes:
//   0      the raw lump of clay on the wheel
//   1..9   features of the molded form (wall, foot, flare, lip, boss, well, ledge, roll,
//          width); a plate design picks its form by their weights
//   10..24 the rims: 10 + 3 × (symmetry − 4) + variant, variant 0 notched, 1 wavy,
//          2 scalloped, each repeating symmetry times around the plate
// Texture coordinates map the paint surface onto the plate's face: polar, by distance
// along the molded profile from the centre, so the texel density stays even up the
// wall. The bottom mirrors the top (never painted).
#pragma once

#include "platform/Assets.h"

#include <array>

namespace voralind::PlateMesh {

struct Def {
    int ringSegments = 128; // around the plate
    int topSamples = 44;    // centre to lip, on the face
    int lipSamples = 10;    // around the lip
    int bottomSamples = 26; // lip to centre, underneath
};

// The light version the renderer draws while the plate is small on screen (the finished
// plate's picture, say): a third of the triangles, the same shapes and paint mapping.
// Eight segments still follow each wave of the most repeated rim.
inline constexpr Def LightDef{64, 32, 6, 16};

// Where the generator writes them, under the assets folder.
inline constexpr const char* AssetPath = "Meshes/Plate.glb";
inline constexpr const char* LightAssetPath = "Meshes/PlateLod1.glb";

inline constexpr int MoldShapeCount = 9;
inline constexpr int RimShapeBase = 10;
inline constexpr int ShapeCount = 25;

// The weights (0..100) of shapes 1..9 that make the standard plate.
inline constexpr std::array<float, MoldShapeCount> StandardForm{100, 100, 60, 50, 30, 50, 40, 40, 30};

inline constexpr int RimShapeIndex(int symmetry, int variant) { return RimShapeBase + 3 * (symmetry - 4) + variant; }

// The mesh with all 25 shapes; default weights: the standard form (0..1, glTF style).
Glb::MeshData Build(const Def& def = {});

} // namespace voralind::PlateMesh
