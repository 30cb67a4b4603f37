// GameStateMachine: holds the current stage and advances it (see GameState).
#pragma once

#include "crafting/GameState.h"
#include "platform/Core.h"

namespace voralind {

class GameStateMachine final : public IStateMachine<GameStateParams*, GameStateEnum, GameState> {
public:
    GameState* Current() const override { return _currentState.Get(); }
    void SetCurrent(GameState* state) override { _currentState = state; }
    // The current stage's NextState(); a successor becomes current and is entered with
    // params, none leaves the machine empty (and later calls do nothing).
    void NextState(GameStateParams* params) override;
    // Runs the current stage's exit work (its result ignored), then enters state with no record.
    void Set(GameState* state) override;
    // Cancels the current stage, then loads scene 0.
    void Cancel() override;

private:
    Ref<GameState> _currentState;
};

} // namespace voralind
