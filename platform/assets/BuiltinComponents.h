// Readers of the engine's own components for template files (see TemplateFiles):
//
//   {"type": "SkinnedMeshRenderer", "mesh": "Meshes/Plate.glb", "weights": [0, 100, ...],
//    "material": {"shader": "Plate", "colors": {"_MainColor": [1, 1, 1, 1]},
//                 "floats": {"_Speed": 1}, "textures": {"_MainTex": "Pictures/a.png"}}}
//   {"type": "MeshRenderer", "mesh": ..., "material": ...}
//   {"type": "MeshCollider", "mesh": ...}       (no mesh: the object's renderer's mesh)
//   {"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1]}
//   {"type": "SpriteRenderer", "sprite": "Pictures/hand.png", "color": [1, 1, 1, 1]}
// Without "weights" a skinned mesh takes the file's default weights (0..1 scaled to 0..100).
#pragma once

#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include <string>

namespace voralind::BuiltinComponents {

// Registers the readers above; safe to call more than once.
void Register();
// A material from its description; null with *error when a value is wrong.
MaterialPtr ReadMaterial(const nlohmann::json& description, std::string* error);

} // namespace voralind::BuiltinComponents
