/*
 * Moves a craft from stage to stage, running the old stage's exit work before the new stage's
 * Enter.
 */
#include "crafting/GameStateMachine.h"

#include "platform/Core.h"

namespace voralind {

void GameStateMachine::NextState(GameStateParams* params)
{
    GameState* current = _currentState.Get();
    if (!current) {
        return;
    }
    GameState* next = current->NextState();
    // Set before Enter, so a stage that advances the machine from its own Enter leaves itself, not
    // its predecessor.
    _currentState = next;
    if (next) {
        next->Enter(params);
    }
}

void GameStateMachine::Set(GameState* state)
{
    if (GameState* current = _currentState.Get()) {
        current->NextState();
    }
    _currentState = state;
    if (state) {
        // A stage entered this way must cope with a null record.
        state->Enter(nullptr);
    }
}

void GameStateMachine::Cancel()
{
    if (GameState* current = _currentState.Get()) {
        current->Cancel();
    }
    SceneManager::LoadScene(0);
}

} // namespace voralind
