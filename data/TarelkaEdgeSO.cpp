/*
 * Loads rim pictures by path and gathers the small ones for the list.
 */
#include "data/TarelkaEdgeSO.h"

#include "platform/Assets.h"

namespace voralind {

// The item keeps no copy: each call with a path asks Assets::LoadSprite again.
SpritePtr TarelkaEdgeSO::Sprite() const { return _sprite.empty() ? nullptr : Assets::LoadSprite(_sprite); }

SpritePtr TarelkaEdgeSO::BigSprite() const { return _bigSprite.empty() ? nullptr : Assets::LoadSprite(_bigSprite); }

std::vector<SpritePtr> TarelkaEdgesListSO::GetSprites() const
{
    std::vector<SpritePtr> sprites;
    for (const TarelkaEdgeSO* item : Items()) {
        sprites.push_back(item->Sprite());
    }
    return sprites;
}

} // namespace voralind
