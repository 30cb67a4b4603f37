// Meshes and pictures by resource path, loaded once and shared:
//   Assets::LoadMesh("Meshes/Plate.glb")        the file's first mesh
//   Assets::LoadMesh("Meshes/Tools.glb#Knife")  the mesh of that name
//   Assets::LoadTexture("Brushes/Round.png")    a PNG picture
//   Assets::LoadClip("Sounds/Click1.wav")        a WAV sound
// A path that names nothing logs an error (with the file) and gives null.
#pragma once

#include "platform/assets/Glb.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#include <string_view>

namespace voralind::Assets {

MeshPtr LoadMesh(std::string_view path);
// The blend-shape weights (0..100) the mesh's file gives as its default; empty when none.
std::vector<float> MeshDefaultWeights(std::string_view path);
Texture2DPtr LoadTexture(std::string_view path);
// A sprite over the whole picture, pivot in the centre.
SpritePtr LoadSprite(std::string_view path);
AudioClipPtr LoadClip(std::string_view path);
// Builds an engine mesh from glTF data: weights become the blend shapes' order, names kept.
MeshPtr ToMesh(const Glb::MeshData& data);
// Forgets loaded meshes, pictures and sounds (tests).
void ClearCache();

} // namespace voralind::Assets
