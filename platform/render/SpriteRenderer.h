// SpriteRenderer: draws a sprite in the world on its object's transform, tinted by a colour.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace voralind {

// Plain state for whatever draws it: the setters only store values, and no version or change flag
// is raised. Materials and sorting order come from the base.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    voralind::Color Color() const { return _color; }
    void SetColor(voralind::Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The clone shares the sprite but has its own colour and flips; its materials follow the
    // base's copy rule.
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new SpriteRenderer(*this)); }

protected:
    // Protected, so outside code copies through Clone, which keeps the full type.
    SpriteRenderer(const SpriteRenderer&) = default;

private:
    // Null until one is set.
    SpritePtr _sprite;
    voralind::Color _color = voralind::Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace voralind
