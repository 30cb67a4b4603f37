// HeadlessGame: the engine with no window, stepped with a fixed frame time and a seed.
// The headless host of the game program runs on it, and so does every stage test:
// load a scene, step frames, drive scripted touches (the gestures of GameDriver).
//
//   HeadlessGame game({.fixedDeltaSeconds = 1.0f / 60.0f, .seed = 7});
//   game.GetEngine().RegisterScene(0, "test", Build);
//   game.LoadScene(0);
//   game.Drag({100, 100}, {200, 100}, 10);
#pragma once

#include "platform/core/Engine.h"
#include "platform/host/GameDriver.h"
#include "platform/input/ScriptedInput.h"

#include <cstdint>
#include <functional>

namespace voralind {

struct HeadlessGameDef {
    float fixedDeltaSeconds = 1.0f / 60.0f;
    uint32_t seed = 1;
    Vector2 screenSize{540.0f, 960.0f};
};

class HeadlessGame final : public GameDriver {
public:
    explicit HeadlessGame(const HeadlessGameDef& def = {});

    Engine& GetEngine() override { return _engine; }
    ScriptedInput& Input() override { return _input; }
    float FixedDeltaSeconds() const override { return _def.fixedDeltaSeconds; }
    void Step(int frames = 1) override;

private:
    HeadlessGameDef _def;
    Engine _engine;
    ScriptedInput _input;
};

} // namespace voralind
