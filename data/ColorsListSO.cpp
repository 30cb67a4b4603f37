/*
 * Collects one picture per resolved palette, so positions match Items(), not the authored names.
 */
#include "data/ColorsListSO.h"

namespace voralind {

std::vector<SpritePtr> ColorsListSO::GetSprites() const
{
    std::vector<SpritePtr> sprites;
    for (const ColorItemSO* item : Items()) {
        sprites.push_back(item->Tube());
    }
    return sprites;
}

} // namespace voralind
