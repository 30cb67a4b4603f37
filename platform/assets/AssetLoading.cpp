/*
 * Loads meshes, textures, sprites and audio clips by asset path and caches each success, so asking
 * again with the same path returns the same object. Keys are the path text exactly as given.
 * Failures are not cached, so the next request tries again. Loading a mesh also stores its default
 * weights, which MeshDefaultWeights reads back, and a sprite is built on the texture that
 * LoadTexture caches.
 */
#include "platform/assets/AssetLoading.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <map>

namespace voralind::Assets {
namespace {

// The transparent comparator lets find take a string_view without building a string.
struct Cache {
    std::map<std::string, MeshPtr, std::less<>> meshes;
    std::map<std::string, std::vector<float>, std::less<>> weights;
    std::map<std::string, Texture2DPtr, std::less<>> textures;
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};

// Created on first use, so it is ready even for a load made during static initialisation. It has
// no lock for its maps, so loads must not overlap across threads.
Cache& TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

MeshPtr ToMesh(const Glb::MeshData& data)
{
    auto mesh = std::make_shared<Mesh>(data.name);
    mesh->SetVertices(data.positions);
    if (!data.normals.empty()) {
        mesh->SetNormals(data.normals);
    }
    if (!data.uv.empty()) {
        mesh->SetUv(data.uv);
    }
    mesh->SetSubMeshCount(int(data.subMeshes.size()));
    for (size_t i = 0; i < data.subMeshes.size(); ++i) {
        mesh->SetTriangles(data.subMeshes[i], int(i));
    }
    for (const Glb::MorphTarget& t : data.targets) {
        mesh->AddBlendShape(t.name, t.deltaPositions, t.deltaNormals);
    }
    // Normals are computed from the triangles, so this has to follow the submesh loop; normals
    // from the file are kept as they are.
    if (!data.normals.empty()) {
        return mesh;
    }
    mesh->RecalculateNormals();
    return mesh;
}

MeshPtr LoadMesh(std::string_view path)
{
    Cache& cache = TheCache();
    if (auto it = cache.meshes.find(path); it != cache.meshes.end()) {
        return it->second;
    }
    // "props.glb#Chair" opens props.glb and picks the mesh Chair. Without a '#', or with nothing
    // after it, the first mesh in the file is taken.
    const size_t hash = path.find('#');
    const std::string file(path.substr(0, hash));
    const std::string wanted = hash == std::string_view::npos ? std::string() : std::string(path.substr(hash + 1));
    std::string error;
    const auto meshes = Glb::Read(Resources::AssetPath(file), &error);
    if (!meshes) {
        Log::Error("assets", Concat(Resources::AssetPath(file).string(), ": ", error));
        return nullptr;
    }
    for (const Glb::MeshData& m : *meshes) {
        if (wanted.empty() || m.name == wanted) {
            MeshPtr mesh = ToMesh(m);
            // The key includes the part after '#', and only the chosen mesh is stored, so two
            // names from one file read that file twice.
            cache.meshes.emplace(std::string(path), mesh);
            std::vector<float> weights;
            for (float w : m.weights) {
                // Weights are stored scaled by 100: 0.25 in the file becomes 25.
                weights.push_back(w * 100.0f);
            }
            cache.weights.emplace(std::string(path), std::move(weights));
            return mesh;
        }
    }
    Log::Error("assets", Concat(Resources::AssetPath(file).string(), ": no mesh named \"", wanted, "\""));
    return nullptr;
}

// Loading the mesh first is what fills the weights. An empty result means either a failed load or
// a mesh without weights.
std::vector<float> MeshDefaultWeights(std::string_view path)
{
    if (!LoadMesh(path)) {
        return {};
    }
    auto it = TheCache().weights.find(path);
    return it == TheCache().weights.end() ? std::vector<float>() : it->second;
}

Texture2DPtr LoadTexture(std::string_view path)
{
    Cache& cache = TheCache();
    if (auto it = cache.textures.find(path); it != cache.textures.end()) {
        return it->second;
    }
    Texture2DPtr texture = Texture2D::LoadFromFile(Resources::AssetPath(path));
    if (!texture) {
        return nullptr;
    }
    texture->SetName(std::string(path));
    cache.textures.emplace(std::string(path), texture);
    return texture;
}

SpritePtr LoadSprite(std::string_view path)
{
    Cache& cache = TheCache();
    if (auto it = cache.sprites.find(path); it != cache.sprites.end()) {
        return it->second;
    }
    Texture2DPtr texture = LoadTexture(path);
    if (!texture) {
        return nullptr;
    }
    SpritePtr sprite = Sprite::Create(texture);
    sprite->SetName(std::string(path));
    cache.sprites.emplace(std::string(path), sprite);
    return sprite;
}

AudioClipPtr LoadClip(std::string_view path)
{
    Cache& cache = TheCache();
    if (auto it = cache.clips.find(path); it != cache.clips.end()) {
        return it->second;
    }
    AudioClipPtr clip = AudioClip::LoadFromFile(Resources::AssetPath(path));
    if (!clip) {
        return nullptr;
    }
    cache.clips.emplace(std::string(path), clip);
    return clip;
}

// Meshes and weights must go together: LoadMesh returns early on a cached mesh and would not
// refill its weights. Assets still held elsewhere live on, but a later load creates a separate
// object.
void ClearCache()
{
    TheCache().meshes.clear();
    TheCache().weights.clear();
    TheCache().textures.clear();
    TheCache().sprites.clear();
    TheCache().clips.clear();
}

} // namespace voralind::Assets
