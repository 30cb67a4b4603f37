// The renderer demo: a lathe-turned plate with a painted colour texture and a cut relief,
// lit and spinning on a wheel head, with a marker, a scrolling pattern line, a few
// particles and an interface bar, so the shaders can be judged by eye. Every few
// seconds the plate changes state: plain, spinning wet clay, heating, cooling, over-baked.
#pragma once

namespace voralind {

class Engine;

// Builds the demo into the engine's scene (call it from a scene builder).
void BuildRendererDemo(Engine& engine);

} // namespace voralind
