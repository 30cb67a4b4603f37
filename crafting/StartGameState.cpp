/*
 * Each call of NextState reports a craft start, not just the first.
 */
#include "crafting/StartGameState.h"

#include "crafting/CraftAnalytics.h"

namespace voralind {

GameState* StartGameState::NextState()
{
    CraftAnalytics::LogCraftStarted();
    return _nextState.Get();
}

} // namespace voralind
