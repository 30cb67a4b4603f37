// Graphic: the base of interface elements that draw (Image, Text). Each frame the
// interface lays out its canvases and asks every enabled graphic of an active object for
// its screen quads; they draw in hierarchy order. A graphic with RaycastTarget set also
// takes the pointer: presses over its rectangle go to it (and its parents' handlers)
// instead of to what lies below, and to the 3D world.
//
// Colour: Color() is the authored colour (animations and game code set it); the tint is a
// second multiplier owned by selectables (button colour transitions), so the two never
// fight. Canvas groups above multiply the alpha.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Overlay.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace voralind {

// Where and how one graphic draws this frame.
struct GraphicDrawContext {
    UIRectLayout layout;
    float groupAlpha = 1.0f;     // product of the canvas groups above
    voralind::Rect clip{};       // screen pixels; width 0 = no clip
};

class Graphic : public Component {
public:
    voralind::Color Color() const { return _color; }
    void SetColor(voralind::Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    voralind::Color TintColor() const { return _tint; }
    void SetTintColor(voralind::Color tint) { _tint = tint; }
    // A material of its own (its shader and properties) for the renderer; null: plain.
    const MaterialPtr& Material() const { return _material; }
    void SetMaterial(MaterialPtr material) { _material = std::move(material); }

    // The colour quads get: colour × tint, alpha × group alpha.
    voralind::Color DrawColor(const GraphicDrawContext& context) const;
    // Appends this graphic's quads for the frame.
    virtual void Populate(const GraphicDrawContext& context, std::vector<ScreenQuad>& out) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    // Appends a quad over local rect (in the element's own space) showing uv of texture,
    // with this graphic's material.
    void AddQuad(const GraphicDrawContext& context, voralind::Rect local, voralind::Rect uv,
                 const TexturePtr& texture, voralind::Color color, std::vector<ScreenQuad>& out) const;

private:
    voralind::Color _color = voralind::Color::White();
    voralind::Color _tint = voralind::Color::White();
    MaterialPtr _material;
    bool _raycastTarget = true;
};

} // namespace voralind
