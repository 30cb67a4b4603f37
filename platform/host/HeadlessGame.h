// HeadlessGame: an engine of its own with no window, stepped by the frame loop with a
// fixed frame time and a seed. Every stage test runs on it: load a scene, step frames,
// drive scripted touches (the gestures of FrameLoop).
//
//   HeadlessGame game({.fixedDeltaSeconds = 1.0f / 60.0f, .seed = 7});
//   game.GetEngine().RegisterScene(0, "test", Build);
//   game.LoadScene(0);
//   game.Drag({100, 100}, {200, 100}, 10);
#pragma once

#include "platform/core/Engine.h"
#include "platform/host/FrameLoop.h"

#include <cstdint>

namespace voralind {

struct HeadlessGameDef {
    float fixedDeltaSeconds = 1.0f / 60.0f;
    uint32_t seed = 1;
    Vector2 screenSize{540.0f, 960.0f};
};

namespace detail {
// Holds the engine so that it is made before the loop that refers to it.
struct OwnedEngine {
    Engine engine;
};
} // namespace detail

class HeadlessGame final : private detail::OwnedEngine, public FrameLoop {
public:
    explicit HeadlessGame(const HeadlessGameDef& def = {});
};

} // namespace voralind
