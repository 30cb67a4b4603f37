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
    const Vector2 centre{0.5f, 0.5f};
    // Midpoints in clockwise order as seen on screen (y up): bottom, left, top, right.
    const Vector2 clockwise[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    const int startIndex[4] = {0, 3, 2, 1}; // origin Bottom, Right, Top, Left in that list
    const int start = startIndex[Mathf::Clamp(_fillOrigin, 0, 3)];
    auto midpoint = [&](int step) {
        const int i = _fillClockwise ? (start + step) % 4 : (start - step + 8) % 4;
        return clockwise[i];
    };
    auto toRect = [&](Vector2 n, const voralind::Rect& r) { return Vector2(r.x + n.x * r.width, r.y + n.y * r.height); };
    const TexturePtr texture = _sprite ? _sprite->GetTexture() : nullptr;

    for (int quarter = 0; quarter < 4; ++quarter) {
        const float g = Mathf::Clamp01(_fillAmount * 4.0f - float(quarter));
        if (g <= 0.0f) {
            break;
        }
        const Vector2 a = midpoint(quarter);
        const Vector2 b = midpoint(quarter + 1);
        const Vector2 k{a.x == 0.5f ? b.x : a.x, a.y == 0.5f ? b.y : a.y};
        // The quarter as a quad in the overlay's corner order (BL, BR, TR, TL).
        const Vector2 lo = glm::min(centre, k);
        const Vector2 hi = glm::max(centre, k);
        Vector2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        auto indexOf = [&](Vector2 p) {
            for (int i = 0; i < 4; ++i) {
                if (corners[i] == p) {
                    return i;
                }
            }
            return 0;
        };
        const int ik = indexOf(k);
        const int ib = indexOf(b);
        if (g < 1.0f) {
            const float angle = g * 0.5f * Mathf::PI; // radians swept in this quarter
            if (angle <= 0.25f * Mathf::PI) {
                const Vector2 p = a + (k - a) * std::tan(angle);
                corners[ik] = p;
                corners[ib] = p;
            } else {
                corners[ib] = b + (k - b) * std::tan(0.5f * Mathf::PI - angle);
            }
        }
        ScreenQuad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = context.layout.ToScreen(toRect(corners[i], rect));
        }
        const Vector2 uvLo = toRect(lo, uv);
        const Vector2 uvHi = toRect(hi, uv);
        q.uv = {uvLo.x, uvLo.y, uvHi.x - uvLo.x, uvHi.y - uvLo.y};
        q.texture = texture;
        q.color = color;
        q.clip = context.clip;
        q.material = Material();
        out.push_back(std::move(q));
    }
}

} // namespace voralind
