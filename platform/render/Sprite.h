// Sprite: a rectangle of a texture shown as a picture (user-interface images, sprite
// renderers). Sprites are shared (std::shared_ptr) and keep their texture alive.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace voralind {

class Sprite {
public:
    // A sprite over rect (texels, origin bottom left) of texture, with its pivot given
    // relative to the rect ((0.5, 0.5) = centre). The rect is clamped to the texture.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const TexturePtr& GetTexture() const { return _texture; }
    voralind::Rect Rect() const { return _rect; }       // texels
    Vector2 Pivot() const { return _pivot; }            // relative to the rect
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units (rect size / pixels per unit).
    Vector2 WorldSize() const;
    // The rect in texture coordinates (0..1), for drawing.
    voralind::Rect UvRect() const;

private:
    Sprite() = default;

    std::string _name;
    TexturePtr _texture;
    voralind::Rect _rect;
    Vector2 _pivot{0.5f};
    float _pixelsPerUnit = 100.0f;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace voralind
