/*
 * Builds sprites whose rect lies inside their texture and derives the drawing sizes from it. Both
 * Create overloads end in the same code, which replaces unusable input with a fallback and a
 * warning instead of failing, so callers get a sprite back even without a texture.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace voralind {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, voralind::Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    if (texture) {
        const float w = float(texture->Width());
        const float h = float(texture->Height());
        // Clamps edges, not sizes: on a texture 100 wide, x = -10 with width 50 gives edges 0 and
        // 40, so the width becomes 40.
        const float x0 = std::clamp(rect.x, 0.0f, w);
        const float y0 = std::clamp(rect.y, 0.0f, h);
        // The lower bound x0 keeps the width from going negative; a rect wholly beyond the right
        // edge ends with width 0.
        const float x1 = std::clamp(rect.xMax(), x0, w);
        const float y1 = std::clamp(rect.yMax(), y0, h);
        sprite->_rect = {x0, y0, x1 - x0, y1 - y0};
        sprite->_name = texture->Name();
    } else {
        Log::Warning("render", "Sprite.Create: no texture");
        sprite->_rect = {};
    }
    sprite->_texture = std::move(texture);
    sprite->_pivot = pivot;
    if (pixelsPerUnit <= 0.0f) {
        Log::Warning("render", Concat("Sprite.Create: pixels per unit must be positive, not ", pixelsPerUnit));
        pixelsPerUnit = 100.0f;
    }
    sprite->_pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Vector2 pivot, float pixelsPerUnit)
{
    // Reads the size before the pointer is moved away below.
    const voralind::Rect whole{0.0f, 0.0f, texture ? float(texture->Width()) : 0.0f,
                               texture ? float(texture->Height()) : 0.0f};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

// A 200 x 100 rect at 100 pixels per unit is 2 x 1 units.
Vector2 Sprite::WorldSize() const { return Vector2(_rect.width, _rect.height) / _pixelsPerUnit; }

voralind::Rect Sprite::UvRect() const
{
    // Keeps the divisions below from dividing by zero.
    if (!_texture || _texture->Width() == 0 || _texture->Height() == 0) {
        return {};
    }
    const float w = float(_texture->Width());
    const float h = float(_texture->Height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

} // namespace voralind
