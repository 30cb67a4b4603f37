/*
 * Builds the craft record, loading the plate template through craftingObject at once, so the
 * design must not be null.
 */
#include "crafting/GameStateParams.h"

namespace voralind {

GameStateParams::GameStateParams(const CraftingObjectSO* craftingObject, SceneObject* plate, GameStateEnum currentState)
    : _plateTemplate(craftingObject->LoadPlateTemplate()),
      _plate(plate),
      _craftingObject(craftingObject),
      _stateEnum(currentState)
{
}

} // namespace voralind
