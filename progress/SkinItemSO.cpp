/*
 * Builds a skin's material and loads its pictures on first request, then keeps them in mutable
 * members so that const getters can return the same shared object again.
 */
#include "progress/SkinItemSO.h"

#include "platform/Assets.h"

namespace voralind {
namespace {

SpritePtr LoadOnce(const std::string& path, SpritePtr& cache)
{
    // While the cache is null, every call with a path loads again; an empty path just gives null.
    if (!cache && !path.empty()) {
        cache = Assets::LoadSprite(path);
    }
    return cache;
}

} // namespace

MaterialPtr SkinItemSO::Skin() const
{
    if (_skinLoaded || _skin.shader.empty()) {
        return _skinLoaded;
    }
    auto material = std::make_shared<Material>(_skin.shader);
    material->SetName(AssetName());
    for (const auto& [key, value] : _skin.colors) {
        material->SetColor(key, value);
    }
    for (const auto& [key, value] : _skin.floats) {
        material->SetFloat(key, value);
    }
    for (const auto& [key, path] : _skin.textures) {
        if (Texture2DPtr texture = Assets::LoadTexture(path)) {
            if (key == "_MainTex" || key == "AlbedoMap") {
                texture->SetWrapMode(TextureWrapMode::Repeat); // tiled over the model
            }
            material->SetTexture(key, texture);
        } else {
            Log::Warning("skins", Concat("Skin ", AssetName(), ": texture \"", key, "\" names no picture: ", path));
        }
    }
    // Kept even when a texture was left out, so its warning comes once per build; SetSkinInfo
    // clears it for a rebuild.
    _skinLoaded = material;
    return _skinLoaded;
}

SpritePtr SkinItemSO::PreviewSprite() const { return LoadOnce(_previewSprite, _previewLoaded); }
SpritePtr SkinItemSO::FullViewSprite() const { return LoadOnce(_fullViewSprite, _fullViewLoaded); }

} // namespace voralind
