#include "scenes/WorkshopScene.h"

#include "crafting/BakeState.h"
#include "crafting/CameraPositionChanger.h"
#include "crafting/CameraPositionController.h"
#include "crafting/GameManager.h"
#include "crafting/MoldingEdgeState.h"
#include "crafting/MoldingState.h"
#include "crafting/StartGameState.h"
#include "data/CraftingObjectSO.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "progress/SkinSystem.h"
#include "progress/StoreSystem.h"
#include "scenes/SceneServices.h"
#include "scenes/StoreScene.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"
#include "surface/CuttingState.h"
#include "surface/PaintingObject.h"
#include "surface/PaintingState.h"
#include "ui/LevelChangerScript.h"

namespace voralind {
namespace {

// The design crafted when no order names one.
constexpr const char* DefaultDesign = "Plate_00";

SceneObject* BuildCamera(Engine& engine)
{
    SceneObject* object = engine.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    camera->SetFieldOfView(WorkshopLayout::CameraFieldOfView);
    camera->SetNearClipPlane(0.05f);
    camera->SetFarClipPlane(50.0f);
    camera->SetBackgroundColor({0.86f, 0.78f, 0.69f, 1.0f});
    object->GetTransform().SetPosition(WorkshopLayout::PaintCameraPosition);
    object->GetTransform().LookAt(WorkshopLayout::PaintCameraLook);
    object->AddComponent<CameraPositionController>();
    return object;
}

// One viewpoint per stage: the work on the wheel is seen from above, the stove from the bench.
void BuildViewpoints(Engine& engine, SceneObject& camera)
{
    SceneObject* root = engine.CreateObject("Viewpoints");
    auto point = [&](const char* name, Vector3 at) {
        SceneObject* o = engine.CreateObject(name, &root->GetTransform());
        o->GetTransform().SetPosition(at);
        return o;
    };
    SceneObject* wheelFrom = point("Wheel view", WorkshopLayout::PaintCameraPosition);
    SceneObject* wheelLook = point("Wheel look", WorkshopLayout::PaintCameraLook);
    SceneObject* stoveFrom = point("Stove view", WorkshopLayout::StoveCameraPosition);
    SceneObject* stoveLook = point("Stove look", WorkshopLayout::StoveCameraLook);
    std::vector<CameraPosition> positions;
    for (GameStateEnum key : {GameStateEnum::MOLDING, GameStateEnum::MOLDING_EDGE, GameStateEnum::CUTTING,
                              GameStateEnum::PAINT, GameStateEnum::FINISH}) {
        positions.push_back({wheelFrom, wheelLook, key, CameraProperties(WorkshopLayout::CameraFieldOfView)});
    }
    positions.push_back({stoveFrom, stoveLook, GameStateEnum::BAKE, CameraProperties(WorkshopLayout::CameraFieldOfView)});
    camera.AddComponent<CameraPositionChanger>()->SetCameraPositions(std::move(positions));
}

// Below this span of its bounds on screen the plate draws its light mesh (the 256 × 171
// picture sees about 200, the wheel's close view over 600).
constexpr float PlateLodMaxPixels = 320.0f;

// The clay on the wheel: the plate mesh, its touch box and its hit mesh (filled once molded).
SceneObject* BuildPlate(Engine& engine)
{
    SceneObject* plate = engine.CreateObject("Plate");
    plate->SetLayer(LayerMask::Tarelkas);
    plate->SetTag("Molding");
    plate->GetTransform().SetPosition(WorkshopLayout::PlatePosition);
    plate->GetTransform().SetEulerAngles(WorkshopLayout::PlateEuler);
    auto* renderer = plate->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(Assets::LoadMesh("Meshes/Plate.glb"));
    // The light plate where it shows small, as in the finished plate's picture: there
    // the full one's triangles cover two pixels each.
    renderer->SetLodMesh(Assets::LoadMesh("Meshes/PlateLod1.glb"), PlateLodMaxPixels);
    if (renderer->BlendShapeCount() > 0) {
        renderer->SetBlendShapeWeight(0, 100.0f); // a lump until molded
    }
    auto material = std::make_shared<Material>("Plate");
    material->SetName("Clay");
    material->SetColor("_MainColor", Color::White());
    material->SetFloat("_Speed", 1.0f);
    renderer->SetSharedMaterial(material);
    plate->AddComponent<BoxCollider>(Vector3(0.0f, 0.0f, 0.245f), Vector3(0.54f, 0.52f, 0.49f));
    plate->AddComponent<MeshCollider>();
    return plate;
}

} // namespace

namespace {

// The way back to the store before the plate is finished, through the scene changer.
void BuildHomeButton(Engine& engine)
{
    LevelChangerScript* changer = BuildLevelChanger(engine);
    SceneObject* canvas = engine.CreateObject("HomeCanvas");
    canvas->SetLayer(LayerMask::UI);
    canvas->AddComponent<Canvas>()->SetSortingOrder(5);
    Button* home = UiKit::CapsuleButton(engine, "Home", *canvas, {0.0f, 1.0f}, {150.0f, 110.0f}, {110.0f, -400.0f},
                                        "Home", {0.55f, 0.40f, 0.30f, 1.0f});
    changer->SetButton(home);
    Ref<LevelChangerScript> changerRef(changer);
    home->OnClick.Add([changerRef] {
        if (LevelChangerScript* c = changerRef.Get()) {
            c->GoHome();
        }
    });
}

} // namespace

void BuildWorkshop(Engine& engine)
{
    WorkshopContext context{engine};
    context.camera = BuildCamera(engine);
    BuildViewpoints(engine, *context.camera);
    context.plate = BuildPlate(engine);
    // What the player owns, before the models that wear it and the colour strip.
    SceneObject* owned = engine.CreateObject("Owned Items");
    owned->AddComponent<StoreSystem>();
    owned->AddComponent<SkinSystem>();
    context.states = engine.CreateObject("States");
    context.start = context.states->AddComponent<StartGameState>();
    context.start->SetCameraPositionEnum(GameStateEnum::START);

    context.manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    context.manager->SetPlate(context.plate);
    context.manager->UsePlateSurface<PaintingObject>();
    context.manager->SetStartState(context.start);
    context.manager->SetPlateCrafting(DataAssets::Get<CraftingObjectSO>(DefaultDesign));

    context.ads = BuildSceneServices(engine, SceneServicesKind::Workshop);
    BuildPotteryWheel(context);
    BuildSoundManager(context);
    BuildInGameCanvas(context);
    BuildCelebration(context);
    BuildHomeButton(engine);

    // Stage builders go here, in stage order; each adds its stage to context.stages.
    // Successors are wired once all exist.
    BuildMoldingStage(context);
    BuildMoldingEdgeStage(context);
    BuildTracingStages(context);
    BuildBakeStage(context);
    BuildFinishStage(context);

    auto stage = [&](GameStateEnum key) -> GameState* {
        auto it = context.stages.find(key);
        return it == context.stages.end() ? nullptr : it->second;
    };
    context.start->SetNextState(stage(GameStateEnum::MOLDING));
    if (auto* molding = dynamic_cast<MoldingState*>(stage(GameStateEnum::MOLDING))) {
        molding->SetShapingState(stage(GameStateEnum::MOLDING_EDGE));
        molding->SetCuttingState(stage(GameStateEnum::CUTTING));
    }
    if (auto* shaping = dynamic_cast<MoldingEdgeState*>(stage(GameStateEnum::MOLDING_EDGE))) {
        shaping->SetNextGameState(stage(GameStateEnum::CUTTING));
    }
    if (auto* cutting = dynamic_cast<CuttingState*>(stage(GameStateEnum::CUTTING))) {
        cutting->SetPaintingGameState(stage(GameStateEnum::PAINT));
        cutting->SetBakeGameState(stage(GameStateEnum::BAKE));
    }
    if (auto* painting = dynamic_cast<PaintingState*>(stage(GameStateEnum::PAINT))) {
        painting->SetNextGameState(stage(GameStateEnum::BAKE));
    }
    if (auto* bake = dynamic_cast<BakeState*>(stage(GameStateEnum::BAKE))) {
        bake->SetNextState(stage(GameStateEnum::FINISH));
    }
}

} // namespace voralind
