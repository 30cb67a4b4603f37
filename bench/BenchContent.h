// Content shared by the benchmarks: a soft round brush, a painted-looking picture and a
// plate-like mesh, made the way the game makes them.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <filesystem>
#include <memory>

namespace voralind::bench {

// A white disc of `size` texels with a soft rim, as the game's round brushes are.
std::shared_ptr<Texture2D> SoftBrush(int size);

// A paint surface after some painting: the clay fill, a few filled areas and brush
// strokes in palette colours (large flat areas with strokes).
std::shared_ptr<RenderTexture> PaintedPicture(int size);

// A shallow plate: a disc of rings × segments quads with a raised rim, texture
// coordinates from the top view, about 2 × rings × segments triangles.
std::shared_ptr<Mesh> PlateMesh(int rings, int segments);

// A temporary save folder for a benchmark's life; the previous one comes back after.
class BenchSaveFolder {
public:
    BenchSaveFolder();
    ~BenchSaveFolder();
    BenchSaveFolder(const BenchSaveFolder&) = delete;
    BenchSaveFolder& operator=(const BenchSaveFolder&) = delete;

private:
    std::filesystem::path _path;
    std::filesystem::path _previous;
};

} // namespace voralind::bench
