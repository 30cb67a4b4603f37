#include "platform/host/HeadlessGame.h"

#include "platform/core/Random.h"

namespace voralind {

HeadlessGame::HeadlessGame(const HeadlessGameDef& def) : _def(def), _input(_engine.Input())
{
    Random::InitState(def.seed);
    _engine.Input().SetScreenSize(def.screenSize);
}

void HeadlessGame::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        _engine.Tick(_def.fixedDeltaSeconds);
    }
}

} // namespace voralind
