/*
 * Loads the picture on first request and remembers the outcome, so a failed load is not retried.
 */
#include "data/ColorItemSO.h"

#include "platform/Assets.h"

namespace voralind {

SpritePtr ColorItemSO::Tube() const
{
    if (!_tubeDone) {
        _tubeDone = true;
        if (!tube.empty()) {
            _tubeLoaded = Assets::LoadSprite(tube);
        }
    }
    return _tubeLoaded;
}

} // namespace voralind
