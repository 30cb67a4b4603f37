// QuadDraw: the CPU textured-quad draw behind Graphics::DrawTexture. Internal to
// platform/render; the game calls Graphics.
//
// The rotation is precomputed: a stamp's footprint (the premultiplied, tinted, rotated,
// bilinearly sampled brush on the target's texel grid) depends only on the brush, the
// tint, the square's size, its offset within a texel and the angle, so it is built once
// and kept, and each stamp is a vector "over" blend of its spans into the target.
// Angles are taken in steps of 360 / AngleSteps degrees (the nearest step), which moves
// a 60 px brush's corners by at most 0.2 px; whole and half degrees are exact. The
// footprints live in a cache bounded by a byte budget, least recently used dropped first.
#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace voralind {

class RenderTexture;
class Texture;

namespace QuadDraw {
inline constexpr int AngleSteps = 720;
// Larger quads are refused with a warning: a footprint is as big as its quad.
inline constexpr float MaxStampSize = 4096.0f;

void Stamp(RenderTexture& target, Rect rect, const Texture& brush, Color tint, float rotationDegrees);

// The footprint cache
void SetCacheBudget(size_t bytes); // default 24 MiB
size_t CacheBytes();
void ClearCache();

// The span blend (and footprint sampling): word at a time, the compiler's 128-bit
// vectors (SSE2, NEON), or AVX2 where the processor has it (the default there; Vector
// elsewhere). All give the same texels; tests compare them. Switching clears the cache.
enum class Kernel : int32_t { Portable = 0, Vector = 1, Avx2 = 2 };
bool HasKernel(Kernel kernel);
Kernel CurrentKernel();
void SetKernel(Kernel kernel); // ignored when the processor lacks it
} // namespace QuadDraw

} // namespace voralind
