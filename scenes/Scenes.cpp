#include "scenes/Scenes.h"

#include "platform/core/Core.h"
#include "scenes/InterfaceDemo.h"
#include "scenes/RendererDemo.h"
#include "scenes/WorkshopScene.h"

namespace voralind {
namespace {

void BuildStore(Engine& engine)
{
    engine.CreateObject("Store");
    // Until the shop is built, the store scene shows the renderer demo.
    BuildRendererDemo(engine);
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
