#include "platform/ui/Image.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace voralind {

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize()
{
    if (!_sprite) {
        return;
    }
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        const voralind::Rect r = _sprite->Rect();
        rt->SetSizeDelta({r.width, r.height});
    }
}

voralind::Rect Image::DrawRect(const voralind::Rect& rect) const
{
    if (!_preserveAspect || !_sprite || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const voralind::Rect s = _sprite->Rect();
    if (s.width <= 0.0f || s.height <= 0.0f) {
        return rect;
    }
    const float spriteAspect = s.width / s.height;
    const float rectAspect = rect.width / rect.height;
    voralind::Rect r = rect;
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::Populate(const GraphicDrawContext& context, std::vector<ScreenQuad>& out) const
{
    const voralind::Color color = DrawColor(context);
    const voralind::Rect rect = DrawRect(context.layout.rect);
    const voralind::Rect uv = _sprite ? _sprite->UvRect() : voralind::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const TexturePtr texture = _sprite ? _sprite->GetTexture() : nullptr;
    if (_type == ImageType::Simple || _fillAmount >= 1.0f) {
        AddQuad(context, rect, uv, texture, color, out);
        return;
    }
    if (_fillAmount <= 0.0f) {
        return;
    }
    const float f = _fillAmount;
    switch (_fillMethod) {
    case voralind::FillMethod::Horizontal: {
        voralind::Rect r = rect;
        voralind::Rect u = uv;
        r.width *= f;
        u.width *= f;
        if (_fillOrigin == FillOrigin::Right) {
            r.x = rect.xMax() - r.width;
            u.x = uv.xMax() - u.width;
        }
        AddQuad(context, r, u, texture, color, out);
        break;
    }
    case voralind::FillMethod::Vertical: {
        voralind::Rect r = rect;
        voralind::Rect u = uv;
        r.height *= f;
        u.height *= f;
        if (_fillOrigin == FillOrigin::Top) {
            r.y = rect.yMax() - r.height;
            u.y = uv.yMax() - u.height;
        }
        AddQuad(context, r, u, texture, color, out);
        break;
    }
    case voralind::FillMethod::Radial360: PopulateRadial(context, rect, uv, color, out); break;
    }
}

void Image::PopulateRadial(const GraphicDrawContext& context, voralind::Rect rect, voralind::Rect uv,
                           voralind::Color color, std::vector<ScreenQuad>& out) const
{
    // Work in the unit square: the sweep passes the four edge midpoints in turn, one
    // quarter of the square (centre, midpoint, corner, next midpoint) per quarter turn.
    // Every piece drawn is an axis-aligned rectangle or an axis-aligned right triangle,
    // the two shapes a quad with a texture rectangle maps without distortion.
    const Vector2 centre{0.5f, 0.5f};
    // Midpoints in clockwise order as seen on screen (y up): bottom, left, top, right.
    const Vector2 clockwise[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    const int startIndex[4] = {0, 3, 2, 1}; // origin Bottom, Right, Top, Left in that list
    const int start = startIndex[Mathf::Clamp(_fillOrigin, 0, 3)];
    auto midpoint = [&](int step) {
        const int i = _fillClockwise ? (start + step) % 4 : (start - step + 8) % 4;
        return clockwise[i];
    };
    const TexturePtr texture = _sprite ? _sprite->GetTexture() : nullptr;
    auto toLocal = [&](Vector2 n) { return Vector2(rect.x + n.x * rect.width, rect.y + n.y * rect.height); };
    auto toUv = [&](Vector2 n) { return Vector2(uv.x + n.x * uv.width, uv.y + n.y * uv.height); };
    auto emitRect = [&](Vector2 a, Vector2 b) {
        const Vector2 lo = glm::min(a, b);
        const Vector2 hi = glm::max(a, b);
        const Vector2 l0 = toLocal(lo);
        const Vector2 l1 = toLocal(hi);
        const Vector2 u0 = toUv(lo);
        const Vector2 u1 = toUv(hi);
        AddQuad(context, {l0.x, l0.y, l1.x - l0.x, l1.y - l0.y}, {u0.x, u0.y, u1.x - u0.x, u1.y - u0.y}, texture,
                color, out);
    };
    // A right triangle with its right angle at r: drawn as the quad (h, r, v, v), where h
    // shares r's y and v shares its x. The overlay's quads are the triangles 0-1-2 and
    // 0-2-3, so the second is empty and the first takes the rectangle's coordinates exactly.
    auto emitRightTriangle = [&](Vector2 r, Vector2 a, Vector2 b) {
        const bool aLevel = std::fabs(a.y - r.y) < std::fabs(a.x - r.x);
        const Vector2 h = aLevel ? a : b;
        const Vector2 v = aLevel ? b : a;
        ScreenQuad q;
        q.corners[0] = context.layout.ToScreen(toLocal(h));
        q.corners[1] = context.layout.ToScreen(toLocal(r));
        q.corners[2] = context.layout.ToScreen(toLocal(v));
        q.corners[3] = q.corners[2];
        const Vector2 uh = toUv(h);
        const Vector2 ur = toUv(r);
        const Vector2 uvv = toUv(v);
        q.uv = {uh.x, uh.y, ur.x - uh.x, uvv.y - ur.y};
        q.texture = texture;
        q.color = color;
        q.clip = context.clip;
        q.material = Material();
        out.push_back(std::move(q));
    };

    for (int quarter = 0; quarter < 4; ++quarter) {
        const float g = Mathf::Clamp01(_fillAmount * 4.0f - float(quarter));
        if (g <= 0.0f) {
            break;
        }
        const Vector2 a = midpoint(quarter);
        const Vector2 b = midpoint(quarter + 1);
        const Vector2 k{a.x == 0.5f ? b.x : a.x, a.y == 0.5f ? b.y : a.y}; // the corner between them
        if (g >= 1.0f) {
            emitRect(centre, k);
            continue;
        }
        const float angle = g * 0.5f * Mathf::PI; // radians swept in this quarter
        if (angle <= 0.25f * Mathf::PI) {
            // Still on the first edge: the triangle centre, midpoint, the ray's point.
            const Vector2 p = a + (k - a) * std::tan(angle);
            emitRightTriangle(a, centre, p);
        } else {
            // Past the corner: the block from the first edge up to the ray's point, and
            // the triangle between it and the centre.
            const Vector2 p = b + (k - b) * std::tan(0.5f * Mathf::PI - angle);
            const Vector2 q = a + (p - k);
            emitRect(a, p);
            emitRightTriangle(q, p, centre);
        }
    }
}

} // namespace voralind
