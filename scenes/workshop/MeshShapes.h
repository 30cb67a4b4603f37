// Simple meshes made by code for the workshop's furniture: bodies turned on a lathe
// (a profile of (radius, height) points revolved about y) and boxes. Texture
// coordinates: u around the lathe, v along its profile; a box maps each face whole.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

#include <string>
#include <vector>

namespace voralind::MeshShapes {

// The profile runs from the bottom up around the outside (so the normals face out); a
// point at radius 0 closes
// the body there. Repeat a point to keep a sharp edge at it (the normals do not blend
// across a repeated point).
MeshPtr Lathe(std::string name, const std::vector<Vector2>& profile, int segments = 64);
// A closed cylinder standing on y = y0, sharp-edged.
MeshPtr Cylinder(std::string name, float radius, float y0, float y1, int segments = 64);
// A box centred on the origin, flat faces. With a tile size, each face's texture
// repeats every tileSize units instead (bricks stay one size on walls of any size; the
// texture needs the repeat wrap mode).
MeshPtr Box(std::string name, Vector3 size, float tileSize = 0.0f);
// A curled ribbon, like a shaving of clay: it leaves the origin flat along +z and rolls
// up over +y ever tighter, turning `turns` whole turns by its tip; it is `width` across
// x at the root, narrowing towards the tip, and `thickness` deep. Top, underside and
// both edges; v runs along the ribbon.
MeshPtr Curl(std::string name, float width, float thickness, float length, float turns, int segments = 32);

} // namespace voralind::MeshShapes
