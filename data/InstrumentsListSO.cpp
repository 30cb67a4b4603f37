/*
 * Gathers the instruments' tool pictures; the first call loads them, later calls reuse the items'
 * copies.
 */
#include "data/InstrumentsListSO.h"

namespace voralind {

std::vector<SpritePtr> InstrumentsListSO::GetSprites() const
{
    std::vector<SpritePtr> sprites;
    for (const InstrumentItemSO* item : Items()) {
        sprites.push_back(item->ToolView());
    }
    return sprites;
}

} // namespace voralind
