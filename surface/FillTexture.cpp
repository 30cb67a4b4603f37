#include "surface/FillTexture.h"

#include "platform/core/Log.h"
#include "surface/TileSnapshot.h"

#include <algorithm>

namespace voralind {
namespace {

// Squared RGBA distance in 0..255 units below which a texel is replaced: (0.9 × 255)².
constexpr int32_t ReplaceDistance2 = 52670; // ⌊52670.25⌋: the sum is whole, so < 52670.25 is ≤ 52670

inline bool IsNear(Color32 texel, Color32 colour)
{
    const int32_t dr = int32_t(texel.r) - colour.r;
    const int32_t dg = int32_t(texel.g) - colour.g;
    const int32_t db = int32_t(texel.b) - colour.b;
    const int32_t da = int32_t(texel.a) - colour.a;
    return dr * dr + dg * dg + db * db + da * da <= ReplaceDistance2;
}

// Per texel: not yet seen, queued (or looked at), filled.
enum : uint8_t { Unseen = 0, Queued = 1, Filled = 2 };

Routine RunFill(Texture2DPtr texture, RenderTexturePtr renderTexture, MaterialPtr material,
                std::vector<PixelPoint> seeds, Color fillColor, std::function<void()> afterComplete)
{
    const int w = texture->Width();
    const int h = texture->Height();
    const Color32 replaced = Color32::FromColor(FillTexture::Blank);
    const Color32 fill = Color32::FromColor(fillColor);
    std::vector<uint8_t> state(size_t(w) * size_t(h), Unseen);
    std::vector<uint32_t> queue;
    queue.reserve(size_t(w) * size_t(h) / 4);
    auto enqueue = [&](int x, int y) {
        // Outside the texture, already queued: dropped here rather than taken from the queue.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        const uint32_t i = uint32_t(y) * uint32_t(w) + uint32_t(x);
        if (state[i] == Unseen) {
            state[i] = Queued;
            queue.push_back(i);
        }
    };
    for (const PixelPoint& seed : seeds) {
        enqueue(seed.x, seed.y);
    }

    std::span<Color32> texels = texture->PixelsForWrite({});
    size_t head = 0;
    int entries = 0;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    auto markChanged = [&] {
        if (maxX >= minX) {
            texture->MarkChanged({minX, minY, maxX - minX + 1, maxY - minY + 1});
            minX = w, minY = h, maxX = -1, maxY = -1;
        }
    };
    while (head < queue.size()) {
        const uint32_t i = queue[head++];
        const Color32 texel = texels[i];
        // A texel already in the fill colour is never filled again (the fill would not end
        // for a colour near the replaced one).
        if (!(texel == fill) && IsNear(texel, replaced)) {
            texels[i] = fill;
            state[i] = Filled;
            const int x = int(i % uint32_t(w));
            const int y = int(i / uint32_t(w));
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            enqueue(x - 1, y);
            enqueue(x + 1, y);
            enqueue(x, y - 1);
            enqueue(x, y + 1);
        }
        if (++entries > FillTexture::SliceEntries) {
            entries = 0;
            markChanged();
            co_await NextFrame();
            texels = texture->PixelsForWrite({});
        }
    }
    markChanged();

    for (uint8_t& s : state) {
        s = s == Filled ? 1 : 0;
    }
    if (renderTexture) {
        FillTexture::WriteBack(*texture, state, *renderTexture);
        if (material) {
            material->SetTexture("_MainTex", renderTexture);
        }
    }
    if (afterComplete) {
        afterComplete();
    }
}

} // namespace

FillTexture::FillTexture(Texture2DPtr texture) : texture(std::move(texture)) {}

Routine FillTexture::FillEnumerator(RenderTexturePtr renderTexture, MaterialPtr material, std::vector<PixelPoint> pos,
                                    Color fillColor, std::function<void()> afterComplete)
{
    return RunFill(texture, std::move(renderTexture), std::move(material), std::move(pos), fillColor,
                   std::move(afterComplete));
}

int FillTexture::Fill(PixelPoint pos, Color fillColor)
{
    const int w = texture->Width();
    const int h = texture->Height();
    if (pos.x < 0 || pos.y < 0 || pos.x >= w || pos.y >= h) {
        return 0;
    }
    std::span<Color32> texels = texture->PixelsForWrite({});
    const Color32 replaced = texels[size_t(pos.y) * size_t(w) + size_t(pos.x)];
    const Color32 fill = Color32::FromColor(fillColor);
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    std::vector<uint32_t> stack;
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        const uint32_t i = uint32_t(y) * uint32_t(w) + uint32_t(x);
        if (!seen[i]) {
            seen[i] = 1;
            stack.push_back(i);
        }
    };
    push(pos.x, pos.y);
    int filled = 0;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    while (!stack.empty()) {
        const uint32_t i = stack.back();
        stack.pop_back();
        const Color32 texel = texels[i];
        if (texel == fill || !IsNear(texel, replaced)) {
            continue;
        }
        texels[i] = fill;
        ++filled;
        const int x = int(i % uint32_t(w));
        const int y = int(i / uint32_t(w));
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        push(x - 1, y);
        push(x + 1, y);
        push(x, y - 1);
        push(x, y + 1);
    }
    if (filled > 0) {
        texture->MarkChanged({minX, minY, maxX - minX + 1, maxY - minY + 1});
    }
    return filled;
}

void FillTexture::WriteBack(const Texture2D& source, const std::vector<uint8_t>& filled, RenderTexture& destination)
{
    const int sw = source.Width();
    const int sh = source.Height();
    const int dw = destination.Width();
    const int dh = destination.Height();
    if (filled.size() != size_t(sw) * size_t(sh) || dw <= 0 || dh <= 0) {
        return;
    }
    const std::span<const Color32> src = source.Pixels32();
    // The destination block of source column x: [x × dw / sw, (x + 1) × dw / sw).
    auto column = [&](int x) { return int(int64_t(x) * dw / sw); };
    auto row = [&](int y) { return int(int64_t(y) * dh / sh); };
    RectInt bounds;
    for (int y = 0; y < sh; ++y) {
        const uint8_t* line = &filled[size_t(y) * size_t(sw)];
        for (int x = 0; x < sw; ++x) {
            if (line[x]) {
                int end = x;
                while (end + 1 < sw && line[end + 1]) {
                    ++end;
                }
                bounds = bounds.Union({column(x), row(y), column(end + 1) - column(x), row(y + 1) - row(y)});
                x = end;
            }
        }
    }
    if (bounds.IsEmpty()) {
        return;
    }
    const std::span<Color32> dst = destination.PixelsForWrite(bounds);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* line = &filled[size_t(y) * size_t(sw)];
        const int y0 = row(y);
        const int y1 = row(y + 1);
        for (int x = 0; x < sw; ++x) {
            if (!line[x]) {
                continue;
            }
            int end = x;
            while (end + 1 < sw && line[end + 1]) {
                ++end;
            }
            // One run of filled texels: its block is saved for undo, then written.
            const int x0 = column(x);
            const int x1 = column(end + 1);
            TileSnapshot::BeforeWrite(destination, {x0, y0, x1 - x0, y1 - y0});
            for (int ty = y0; ty < y1; ++ty) {
                Color32* out = &dst[size_t(ty) * size_t(dw)];
                for (int sx = x; sx <= end; ++sx) {
                    const Color32 c = src[size_t(y) * size_t(sw) + size_t(sx)];
                    std::fill(out + column(sx), out + column(sx + 1), c);
                }
            }
            x = end;
        }
    }
}

} // namespace voralind
