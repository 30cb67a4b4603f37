#include "scenes/Scenes.h"

#include "platform/Core.h"
#include "scenes/InterfaceDemo.h"
#include "scenes/RendererDemo.h"
#include "scenes/StartScene.h"
#include "scenes/WorkshopScene.h"

namespace voralind {

void RegisterScenes(Engine& engine)
{
    // Until the shop is built, the store scene is the start screen.
    engine.RegisterScene(StoreSceneIndex, "store", BuildStartScene);
    engine.RegisterScene(WorkshopSceneIndex, "workshop", BuildWorkshop);
    engine.RegisterScene(RendererDemoSceneIndex, "renderer demo", BuildRendererDemo);
    engine.RegisterScene(InterfaceDemoSceneIndex, "interface demo", BuildInterfaceDemo);
}

} // namespace voralind
