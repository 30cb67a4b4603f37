// Image: a sprite (or a plain colour without one) over the element's rectangle, tinted
// by its colour. A Filled image shows only FillAmount (0..1) of itself: cut along x
// (Horizontal, from the left or right), along y (Vertical, from the bottom or top), or
// swept around its centre (Radial360, starting at the bottom, right, top or left edge,
// clockwise or not). Progress bars and meters are filled images. Every fill shows the
// sprite exactly where it would be unfilled (nothing is stretched).
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace voralind {

enum class ImageType : int32_t { Simple = 0, Filled = 1 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Fill origins: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four edges.
namespace FillOrigin {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Bottom = 0;
inline constexpr int Top = 1;
inline constexpr int RadialBottom = 0;
inline constexpr int RadialRight = 1;
inline constexpr int RadialTop = 2;
inline constexpr int RadialLeft = 3;
} // namespace FillOrigin

class Image : public Graphic {
public:
    Image() = default;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    voralind::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(voralind::FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // Clamped to 0..1 when set.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Keeps the sprite's proportions inside the rectangle (centred).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    // Sizes the rectangle to the sprite's size in texels.
    void SetNativeSize();

    void Populate(const GraphicDrawContext& context, std::vector<ScreenQuad>& out) const override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
    Image(const Image&) = default;

private:
    voralind::Rect DrawRect(const voralind::Rect& rect) const;
    void PopulateRadial(const GraphicDrawContext& context, voralind::Rect rect, voralind::Rect uv,
                        voralind::Color color, std::vector<ScreenQuad>& out) const;

    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    voralind::FillMethod _fillMethod = voralind::FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace voralind
