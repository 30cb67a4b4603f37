// GameDriver: a game that code can play: step its frame loop and touch its screen. The
// headless game (tests) and a host's loop (the game program, window or none) are both
// drivers, so a player made of code, like the autoplay bot, plays either.
//
//   void Play(GameDriver& game) { game.Tap({270, 200}); game.StepSeconds(1.0f); }
#pragma once

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

#include <functional>

namespace voralind {

class GameDriver {
public:
    virtual ~GameDriver() = default;

    virtual Engine& GetEngine() = 0;
    virtual ScriptedInput& Input() = 0;
    // Game seconds of every frame.
    virtual float FixedDeltaSeconds() const = 0;
    // Runs whole frames, each one fixed frame time long.
    virtual void Step(int frames = 1) = 0;

    // Loads a scene at once (between frames).
    void LoadScene(int index) { GetEngine().LoadSceneNow(index); }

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
};

} // namespace voralind
