// Glb: meshes in glTF 2.0 binary files (.glb), with morph targets as blend shapes.
// Reads what the game's tools write and what common exporters write for plain
// triangle meshes: float positions, normals and texture coordinates, 8/16/32-bit
// indices, morph targets with position and normal deltas, default weights and
// target names (mesh.extras.targetNames). Texture coordinates are turned to the
// engine's convention (v = 0 at the bottom) on both read and write.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace voralind::Glb {

struct MorphTarget {
    std::string name;
    std::vector<Vector3> deltaPositions;
    std::vector<Vector3> deltaNormals; // empty when the file has none
};

// One glTF mesh; its primitives share one vertex list and become sub-meshes.
struct MeshData {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::vector<uint32_t>> subMeshes;
    std::vector<MorphTarget> targets;
    std::vector<float> weights; // default weights, 0..1 as glTF stores them
};

// Writes the meshes to one .glb file. False (with *error) when it cannot.
bool Write(const std::filesystem::path& path, const std::vector<MeshData>& meshes, std::string* error = nullptr);
std::vector<uint8_t> Encode(const std::vector<MeshData>& meshes);
// Reads every mesh of a .glb file; nothing (with *error) when the file is missing or malformed.
std::optional<std::vector<MeshData>> Read(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<std::vector<MeshData>> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace voralind::Glb
