/*
 * Makes the benchmarks' inputs from arithmetic alone, and gives them a folder to save in. The
 * painted picture is built in layers: a clear, ring sectors written straight into the pixels, then
 * strokes stamped with the soft brush, so later layers cover earlier ones. The plate mesh is
 * independent of these. The save folder redirects the global storage path while it exists, so it
 * must outlive whatever saves through that path.
 */
#include "bench/BenchContent.h"

#include "platform/storage/Storage.h"

#include <cstdlib>
#include <string>

#include "platform/render/Graphics.h"

#include <cmath>
#include <random>
#include <vector>

namespace voralind::bench {

std::shared_ptr<Texture2D> SoftBrush(int size)
{
    auto brush = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(size_t(size) * size_t(size));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Alpha is full up to three quarters of the radius, then falls linearly to 0 at the
            // edge. At size 80, the radius is 40 and the fade takes the last 10 texels. Clamping
            // keeps the corners, where d exceeds 1, transparent.
            const float a = Mathf::Clamp01((1.0f - d) * 4.0f);
            pixels[size_t(y) * size_t(size) + size_t(x)] = {255, 255, 255, uint8_t(std::lround(a * 255.0f))};
        }
    }
    brush->SetPixels32(pixels);
    brush->SetName("SoftBrush");
    return brush;
}

std::shared_ptr<RenderTexture> PaintedPicture(int size)
{
    auto picture = std::make_shared<RenderTexture>(size, size);
    picture->Create();
    picture->Clear(Color{0.93f, 0.80f, 0.70f, 0.0f});
    const Color palette[] = {{0.80f, 0.20f, 0.15f, 1.0f}, {0.15f, 0.35f, 0.70f, 1.0f},
                             {0.95f, 0.80f, 0.20f, 1.0f}, {0.20f, 0.55f, 0.30f, 1.0f}};
    // The fixed seed repeats the same strokes on each run; adding or reordering draws from it
    // changes the picture being measured.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Filled areas: opaque palette colour in a few sectors of a ring.
    std::span<Color32> px = picture->PixelsForWrite({0, 0, size, size});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f;
            const float dy = (y + 0.5f) / size - 0.5f;
            const float r = std::hypot(dx, dy);
            const float a = std::atan2(dy, dx) * Mathf::Rad2Deg + 180.0f;
            // Even 30° sectors are filled, six in all, and each 60° span takes the next palette
            // colour: a = 130° is sector 4, colour 2.
            if (r > 0.30f && r < 0.36f && int(a / 30.0f) % 2 == 0) {
                px[size_t(y) * size_t(size) + size_t(x)] = Color32::FromColor(palette[int(a / 60.0f) % 4]);
            }
        }
    }
    // Strokes: spaced stamps along wavy paths, as a brush stroke is drawn.
    const auto brush = SoftBrush(size / 24);
    for (int stroke = 0; stroke < 40; ++stroke) {
        const Color color = palette[stroke % 4];
        float x = unit(rng) * size;
        float y = unit(rng) * size;
        float heading = unit(rng) * 360.0f;
        for (int step = 0; step < 60; ++step) {
            heading += (unit(rng) - 0.5f) * 30.0f;
            // Steps of 2 texels are far shorter than the brush at large sizes (85 texels at size
            // 2048), so the stamps merge into one stroke.
            x += std::cos(heading * Mathf::Deg2Rad) * 2.0f;
            y += std::sin(heading * Mathf::Deg2Rad) * 2.0f;
            const float s = float(brush->Width());
            Graphics::DrawTexture(*picture, {std::floor(x - s / 2), std::floor(y - s / 2), s, s}, *brush, color, heading);
        }
    }
    return picture;
}

std::shared_ptr<Mesh> PlateMesh(int rings, int segments)
{
    auto mesh = std::make_shared<Mesh>("Plate");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    const float radius = 0.5f;
    for (int r = 0; r <= rings; ++r) {
        // Needs at least one ring, as t divides by it. Height at t = 0.8 is 0.06 × sin 45°, about
        // 0.042.
        const float t = float(r) / float(rings);
        // A flat well, a rising wall and a rim, like a molded plate.
        const float height = t < 0.6f ? 0.0f : 0.06f * std::sin((t - 0.6f) / 0.4f * Mathf::PI * 0.5f);
        for (int s = 0; s < segments; ++s) {
            const float a = float(s) / float(segments) * 2.0f * Mathf::PI;
            const Vector3 p(std::cos(a) * radius * t, height, std::sin(a) * radius * t);
            vertices.push_back(p);
            uv.push_back({p.x / (2.0f * radius) + 0.5f, p.z / (2.0f * radius) + 0.5f});
        }
    }
    std::vector<uint32_t> indices;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(r * segments + s);
            // The modulo joins the last segment to the first without a duplicate seam column.
            const uint32_t b = uint32_t(r * segments + (s + 1) % segments);
            const uint32_t c = a + uint32_t(segments);
            const uint32_t d = b + uint32_t(segments);
            // Ring 0's vertices all lie at the centre, so this triangle would have no area there.
            if (r > 0) {
                indices.insert(indices.end(), {a, c, b});
            }
            indices.insert(indices.end(), {b, c, d});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

BenchSaveFolder::BenchSaveFolder()
{
    // mkdtemp overwrites the X's in place, so the path is built from the string after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "voralind-bench-XXXXXX").string();
    _path = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
    _previous = Storage::DataPath();
    Storage::SetDataPath(_path);
}

BenchSaveFolder::~BenchSaveFolder()
{
    // The old path returns before the deletion, so storage is not left pointing at a removed
    // folder.
    Storage::SetDataPath(_previous);
    std::error_code error;
    // The error_code overload reports failure without throwing out of the destructor.
    std::filesystem::remove_all(_path, error);
}

} // namespace voralind::bench
