/*
 * Prepares a windowless game: a frame time above zero, the random seed and the screen size, before
 * scenes load.
 */
#include "platform/host/HeadlessGame.h"

#include "platform/core/Random.h"

namespace voralind {

HeadlessGame::HeadlessGame(const HeadlessGameDef& def)
    : FrameLoop(engine, nullptr, {.fixedDeltaSeconds = def.fixedDeltaSeconds > 0.0f ? def.fixedDeltaSeconds : 1.0f / 60.0f})
{
    Random::InitState(def.seed);
    GetEngine().Input().SetScreenSize(def.screenSize);
}

} // namespace voralind
