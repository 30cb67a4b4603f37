#include "scenes/Scenes.h"

#include "platform/core/Core.h"

namespace voralind {
namespace {

void BuildStore(Engine& engine)
{
    engine.CreateObject("Store");
}

void BuildWorkshop(Engine& engine)
{
    engine.CreateObject("Workshop");
}

} // namespace

void RegisterScenes(Engine& engine)
{
    engine.RegisterScene(StoreSceneIndex, "store", BuildStore);
    engine.RegisterScene(WorkshopSceneIndex, "workshop", BuildWorkshop);
}

} // namespace voralind
