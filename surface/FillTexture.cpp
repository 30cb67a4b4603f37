#include "surface/FillTexture.h"

#include "platform/Core.h"
#include "surface/TileSnapshot.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// Sets n texels to c. Byte-wise structs defeat the compiler's vector stores; copying
// from a block of the colour does not.
void FillTexels(Color32* out, size_t n, Color32 c)
{
    constexpr size_t Block = 64;
    Color32 block[Block];
    std::fill(block, block + std::min(n, Block), c);
    while (n >= Block) {
        std::memcpy(static_cast<void*>(out), block, sizeof block);
        out += Block;
        n -= Block;
    }
    std::memcpy(static_cast<void*>(out), block, n * sizeof(Color32));
}

// Per texel: not yet seen, queued (or looked at), filled.
enum : uint8_t { Unseen = 0, Queued = 1, Filled = 2 };

// Working memory of a fill, kept for the next one (fresh pages for every fill would
// cost more than the fill itself).
struct Scratch {
    std::vector<uint8_t> state;
    struct Span {
        int y;
        int x0;
        int x1; // inclusive
    };
    std::vector<Span> spans;
};

std::vector<std::unique_ptr<Scratch>>& ScratchPool()
{
    static std::vector<std::unique_ptr<Scratch>> pool;
    return pool;
}

class ScratchLease {
public:
    ScratchLease()
    {
        auto& pool = ScratchPool();
        if (pool.empty()) {
            _scratch = std::make_unique<Scratch>();
        } else {
            _scratch = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ScratchLease() { ScratchPool().push_back(std::move(_scratch)); }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() { return *_scratch; }

private:
    std::unique_ptr<Scratch> _scratch;
};

// The fill of the 4-connected blank area around the seeds, sliced: the routine below
// runs a slice per frame. It fills whole runs of a row at once and queues them (first
// in, first out) to look at the rows above and below. Every texel is counted as one
// queue entry the first time it is looked at (filled or refused), as a queue of single
// texels would count it; texels already looked at are not looked at again.
class FloodFill {
public:
    FloodFill(Scratch& scratch, int width, int height, Color32 replaced, Color32 fill)
        : _state(scratch.state), _spans(scratch.spans), _w(width), _h(height), _replaced(replaced), _fill(fill)
    {
        _state.assign(size_t(width) * size_t(height), Unseen);
        _spans.clear();
    }

    void Seed(std::span<Color32> texels, PixelPoint p)
    {
        // Outside the texture: dropped.
        if (p.x >= 0 && p.y >= 0 && p.x < _w && p.y < _h) {
            Cursor c = Begin(texels);
            if (c.Take(p.x, p.y)) {
                c.FillRun(p.x, p.y);
            }
            End(c);
        }
    }

    // Works until more than `entries` have been counted since the last slice; true when
    // nothing is left to do.
    bool Slice(std::span<Color32> texels, int entries)
    {
        Cursor c = Begin(texels);
        c.budget = c.counted + int64_t(entries);
        while (_head < _spans.size() && c.counted <= c.budget) {
            const Scratch::Span s = _spans[_head++];
            for (const int y : {s.y - 1, s.y + 1}) {
                if (y < 0 || y >= _h) {
                    continue;
                }
                for (int x = s.x0; x <= s.x1; ++x) {
                    if (c.Take(x, y)) {
                        x = c.FillRun(x, y);
                    }
                }
            }
        }
        End(c);
        _counted = 0;
        return _head >= _spans.size();
    }

    // The texels filled since the last call (empty when none).
    RectInt TakeChanged()
    {
        if (_maxX < _minX) {
            return {};
        }
        const RectInt changed{_minX, _minY, _maxX - _minX + 1, _maxY - _minY + 1};
        _minX = _w, _minY = _h, _maxX = -1, _maxY = -1;
        return changed;
    }

    // One byte per texel, non-zero where filled (what WriteBack reads).
    std::vector<uint8_t>& FilledMask()
    {
        for (uint8_t& s : _state) {
            s = s == Filled ? 1 : 0;
        }
        return _state;
    }

private:
    static uint32_t Word(Color32 c)
    {
        uint32_t w;
        std::memcpy(&w, &c, sizeof w);
        return w;
    }

    // The hot state in locals: the byte stores into the state would otherwise make the
    // compiler reload every member after each one.
    struct Cursor {
        Color32* px;
        uint8_t* state;
        std::vector<Scratch::Span>* spans;
        Color32 fillColour;
        uint32_t fill;
        Color32 replaced;
        int w;
        int64_t counted;
        int64_t budget;
        int minX, maxX, minY, maxY;

        // Looks at texel (x, y) for the first time: true when it is to be filled. A texel
        // in the fill colour is never filled again, so the fill ends whatever its colour.
        bool Take(int x, int y)
        {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (state[i] != Unseen) {
                return false;
            }
            ++counted;
            if (Word(px[i]) != fill && IsNear(px[i], replaced)) {
                return true;
            }
            state[i] = Queued;
            return false;
        }
        // Fills the run through (x, y), which Take accepted, and queues it; returns its
        // last column.
        int FillRun(int x, int y)
        {
            Color32* const row = px + size_t(y) * size_t(w);
            uint8_t* const rowState = state + size_t(y) * size_t(w);
            const uint32_t fillWord = fill;
            const Color32 blank = replaced;
            const int width = w;
            int64_t looked = 0;
            uint32_t known = Word(row[x]); // a colour already found fit to fill
            auto fits = [&](int k) {
                if (rowState[k] != Unseen) {
                    return false;
                }
                ++looked;
                const uint32_t v = Word(row[k]);
                if (v == known || (v != fillWord && IsNear(row[k], blank))) {
                    known = v;
                    return true;
                }
                rowState[k] = Queued;
                return false;
            };
            int left = x;
            while (left > 0 && fits(left - 1)) {
                --left;
            }
            int right = x;
            while (right + 1 < width && fits(right + 1)) {
                ++right;
            }
            FillTexels(row + left, size_t(right - left + 1), fillColour);
            std::memset(rowState + left, Filled, size_t(right - left + 1));
            counted += looked;
            spans->push_back({y, left, right});
            minX = std::min(minX, left);
            maxX = std::max(maxX, right);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            return right;
        }
    };

    Cursor Begin(std::span<Color32> texels)
    {
        return {texels.data(), _state.data(), &_spans, _fill, Word(_fill), _replaced, _w, _counted, 0,
                _minX, _maxX, _minY, _maxY};
    }
    void End(const Cursor& c)
    {
        _counted = c.counted;
        _minX = c.minX, _maxX = c.maxX, _minY = c.minY, _maxY = c.maxY;
    }

    std::vector<uint8_t>& _state;
    std::vector<Scratch::Span>& _spans;
    int _w;
    int _h;
    Color32 _replaced;
    Color32 _fill;
    size_t _head = 0;
    int64_t _counted = 0;
    int _minX = _w, _minY = _h, _maxX = -1, _maxY = -1;
};

Routine RunFill(Texture2DPtr texture, RenderTexturePtr renderTexture, MaterialPtr material,
                std::vector<PixelPoint> seeds, Color fillColor, std::function<void()> afterComplete)
{
    ScratchLease scratch;
    FloodFill fill(*scratch, texture->Width(), texture->Height(), Color32::FromColor(FillTexture::Blank),
                   Color32::FromColor(fillColor));
    for (const PixelPoint& seed : seeds) {
        fill.Seed(texture->PixelsForWrite({}), seed);
    }
    // A slice of queue entries per frame; each slice is shown on the texture at once.
    while (!fill.Slice(texture->PixelsForWrite({}), FillTexture::SliceEntries + 1)) {
        texture->MarkChanged(fill.TakeChanged());
        co_await NextFrame();
    }
    texture->MarkChanged(fill.TakeChanged());

    if (renderTexture) {
        FillTexture::WriteBack(*texture, fill.FilledMask(), *renderTexture);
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
    const std::span<const Color32> src = source.Pixels32();
    if (filled.size() != size_t(sw) * size_t(sh) || src.size() != filled.size() || dw <= 0 || dh <= 0) {
        return;
    }
    // Source column x covers destination columns [column[x], column[x + 1]); rows alike.
    std::vector<int> column(size_t(sw) + 1);
    for (int x = 0; x <= sw; ++x) {
        column[size_t(x)] = int(int64_t(x) * dw / sw);
    }
    std::vector<int> row(size_t(sh) + 1);
    for (int y = 0; y <= sh; ++y) {
        row[size_t(y)] = int(int64_t(y) * dh / sh);
    }
    // The runs of filled texels, row by row.
    struct Run {
        int y;
        int x0;
        int x1; // one past the last
    };
    std::vector<Run> runs;
    RectInt bounds;
    for (int y = 0; y < sh; ++y) {
        const uint8_t* line = &filled[size_t(y) * size_t(sw)];
        for (int x = 0; x < sw; ++x) {
            if (!line[x]) {
                continue;
            }
            int end = x + 1;
            while (end < sw && line[end]) {
                ++end;
            }
            runs.push_back({y, x, end});
            bounds = bounds.Union({column[size_t(x)], row[size_t(y)], column[size_t(end)] - column[size_t(x)],
                                   row[size_t(y) + 1] - row[size_t(y)]});
            x = end;
        }
    }
    if (bounds.IsEmpty()) {
        return;
    }
    const std::span<Color32> dst = destination.PixelsForWrite(bounds);
    for (const Run& run : runs) {
        const int x0 = column[size_t(run.x0)];
        const int x1 = column[size_t(run.x1)];
        const int y0 = row[size_t(run.y)];
        const int y1 = row[size_t(run.y) + 1];
        // Saved for undo first, then written.
        TileSnapshot::BeforeWrite(destination, {x0, y0, x1 - x0, y1 - y0});
        const Color32* in = &src[size_t(run.y) * size_t(sw)];
        const bool uniform = std::all_of(in + run.x0, in + run.x1, [&](Color32 c) { return c == in[run.x0]; });
        for (int ty = y0; ty < y1; ++ty) {
            Color32* out = &dst[size_t(ty) * size_t(dw)];
            if (uniform) {
                FillTexels(out + x0, size_t(x1 - x0), in[run.x0]);
                continue;
            }
            for (int sx = run.x0; sx < run.x1; ++sx) {
                std::fill(out + column[size_t(sx)], out + column[size_t(sx) + 1], in[sx]);
            }
        }
    }
}

} // namespace voralind
