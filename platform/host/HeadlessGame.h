// HeadlessGame: the engine with no window, stepped with a fixed frame time and a seed.
// The headless host of the game program runs on it, and so does every stage test:
// load a scene, step frames, drive scripted touches.
//
//   HeadlessGame game({.fixedDeltaSeconds = 1.0f / 60.0f, .seed = 7});
//   game.GetEngine().RegisterScene(0, "test", Build);
//   game.LoadScene(0);
//   game.Drag({100, 100}, {200, 100}, 10);
#pragma once

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

#include <cstdint>
#include <functional>

namespace voralind {

struct HeadlessGameDef {
    float fixedDeltaSeconds = 1.0f / 60.0f;
    uint32_t seed = 1;
    Vector2 screenSize{540.0f, 960.0f};
};

class HeadlessGame {
public:
    explicit HeadlessGame(const HeadlessGameDef& def = {});

    Engine& GetEngine() { return _engine; }
    ScriptedInput& Input() { return _input; }
    float FixedDeltaSeconds() const { return _def.fixedDeltaSeconds; }

    void LoadScene(int index) { _engine.LoadSceneNow(index); }
    void Step(int frames = 1);
    // Steps whole frames until at least this much game time has passed.
    void StepSeconds(float seconds);
    // Steps until the predicate holds (checked after each frame); false if maxFrames ran out.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames);

    // Touch gestures, each stepping frames: a press of one frame, a drag of `steps`
    // moves of one frame each (press and release included), a release.
    void Tap(Vector2 screen, int finger = 0);
    void Press(Vector2 screen, int finger = 0);
    void MoveTo(Vector2 screen, int finger = 0);
    void Release(int finger = 0);
    void Drag(Vector2 from, Vector2 to, int steps, int finger = 0);

private:
    HeadlessGameDef _def;
    Engine _engine;
    ScriptedInput _input;
};

} // namespace voralind
