/*
 * Loads an instrument's pictures and tool template on first request and keeps them in mutable
 * members, so const getters can fill them. Each resource has its own flag that records the
 * attempt, which makes null a remembered answer too. The header's resource setters raise the same
 * flags, so a value set directly is not replaced by a load.
 */
#include "data/InstrumentItemSO.h"

#include "data/CraftingObjectSO.h"
#include "platform/Assets.h"

namespace voralind {

TexturePtr InstrumentItemSO::BrushTexture() const
{
    if (!_brushLoaded) {
        _brushLoaded = true;
        if (!_brushTexture.empty()) {
            _brushTextureLoaded = Assets::LoadTexture(_brushTexture);
        }
    }
    return _brushTextureLoaded;
}

TemplatePtr InstrumentItemSO::ToolTemplate() const
{
    if (!_templateLoaded) {
        _templateLoaded = true;
        if (!_toolTemplate.empty()) {
            _toolTemplateLoaded = CraftingObjectSO::LoadTemplate(_toolTemplate);
            // Reached at most once per item; an empty path counts as "none" and logs nothing.
            if (!_toolTemplateLoaded) {
                Log::Error("assets", Concat("Instrument \"", AssetName(), "\": no template at \"", _toolTemplate, "\""));
            }
        }
    }
    return _toolTemplateLoaded;
}

// cache and done must be the pair that belongs to path, since done alone decides whether path is
// read.
SpritePtr InstrumentItemSO::LoadSpriteOnce(const std::string& path, SpritePtr& cache, bool& done)
{
    if (!done) {
        done = true;
        if (!path.empty()) {
            cache = Assets::LoadSprite(path);
        }
    }
    return cache;
}

SpritePtr InstrumentItemSO::TrailTexture() const { return LoadSpriteOnce(_trailTexture, _trailTextureLoaded, _trailTextureDone); }
SpritePtr InstrumentItemSO::TrailMenu() const { return LoadSpriteOnce(_trailMenu, _trailMenuLoaded, _trailMenuDone); }
SpritePtr InstrumentItemSO::ToolView() const { return LoadSpriteOnce(_toolView, _toolViewLoaded, _toolViewDone); }

} // namespace voralind
