// StartGameState: the stage the machine starts with (never entered); it hands over to
// the first working stage and reports the start of the craft.
#pragma once

#include "crafting/GameState.h"

namespace voralind {

class StartGameState : public GameState {
public:
    void SetNextState(GameState* next) { _nextState = next; }
    GameState* NextState() override;

private:
    Ref<GameState> _nextState; // the molding stage
};

} // namespace voralind
