/*
 * Ties each scene index to a label and the function that builds it; the demos sit at 100 and 101,
 * well apart from the game's 0 and 1.
 */
#include "scenes/Scenes.h"

#include "platform/Core.h"
#include "scenes/InterfaceDemo.h"
#include "scenes/RendererDemo.h"
#include "scenes/StoreScene.h"
#include "scenes/WorkshopScene.h"

namespace voralind {

void RegisterScenes(Engine& engine)
{
    engine.RegisterScene(StoreSceneIndex, "store", BuildStoreScene);
    engine.RegisterScene(WorkshopSceneIndex, "workshop", BuildWorkshop);
    engine.RegisterScene(RendererDemoSceneIndex, "renderer demo", BuildRendererDemo);
    engine.RegisterScene(InterfaceDemoSceneIndex, "interface demo", BuildInterfaceDemo);
}

} // namespace voralind
