#include "scenes/Scenes.h"

#include "platform/core/Core.h"
#include "scenes/WorkshopScene.h"

namespace voralind {
namespace {

void BuildStore(Engine& engine)
{
    engine.CreateObject("Store");
}

} // namespace

void RegisterScenes(Engine& engine)
{
    engine.RegisterScene(StoreSceneIndex, "store", BuildStore);
    engine.RegisterScene(WorkshopSceneIndex, "workshop", BuildWorkshop);
}

} // namespace voralind
