#include "scenes/Scenes.h"

#include "platform/core/Core.h"
#include "scenes/InterfaceDemo.h"
#include "scenes/RendererDemo.h"

namespace voralind {
namespace {

void BuildStore(Engine& engine)
{
    engine.CreateObject("Store");
    // Until the shop is built, the store scene shows the renderer demo.
    BuildRendererDemo(engine);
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
    engine.RegisterScene(RendererDemoSceneIndex, "renderer demo", BuildRendererDemo);
    engine.RegisterScene(InterfaceDemoSceneIndex, "interface demo", BuildInterfaceDemo);
}

} // namespace voralind
