// The molding stage: the clay component on the plate (off until the stage starts it),
// the hint hand sliding over the clay, water drops from above and the clay splash at
// the finger.
#include "crafting/BaseInGamePanel.h"
#include "crafting/Finger.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/Molding.h"
#include "crafting/MoldingState.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"

namespace voralind {
namespace {

constexpr float LumpHeight = Molding::minColl.z;

// The hand, between the clay and the camera, sliding across the top of the lump.
Finger* BuildHintHand(WorkshopContext& context)
{
    const Vector3 lumpTop = WorkshopLayout::PlatePosition + Vector3(0.0f, LumpHeight, 0.0f);
    const Vector3 towardsCamera = glm::normalize(context.camera->GetTransform().Position() - lumpTop);
    const Vector3 start = lumpTop + towardsCamera * 0.16f + Vector3(-0.13f, 0.0f, 0.0f);

    SceneObject* hand = context.engine.CreateObject("Hint Hand");
    hand->GetTransform().SetPosition(start);
    hand->GetTransform().SetRotation(context.camera->GetTransform().Rotation()); // faces the camera
    hand->SetActive(false);
    auto* sprite = hand->AddComponent<SpriteRenderer>();
    SpritePtr picture = UiKit::HintHandSprite();
    if (picture) {
        // The fingertip is the hand's position.
        picture = Sprite::Create(picture->GetTexture(), {0.41f, 0.87f}, 1700.0f);
    }
    sprite->SetSprite(std::move(picture));
    sprite->SetSortingOrder(10);
    auto* finger = hand->AddComponent<Finger>();
    finger->SetPosEnd(start + Vector3(0.27f, 0.0f, 0.0f));
    return finger;
}

ParticleSystem* BuildDrops(Engine& engine)
{
    ParticleSystemDef def;
    def.playOnAwake = false;
    def.looping = true;
    def.shape = ParticleShape::Cone;
    def.shapeRadius = 0.025f;
    def.coneAngle = 4.0f;
    def.startSpeed = {0.2f, 0.4f};
    def.startLifetime = 0.45f;
    def.startSize = {0.008f, 0.012f};
    def.startColor = {0.72f, 0.86f, 1.0f, 0.85f};
    def.gravity = {0.0f, -3.0f, 0.0f};
    def.rateOverTime = 12.0f;
    def.simulationSpace = SimulationSpace::World;
    SceneObject* drops = engine.CreateObject("Water Drops");
    // Off the middle of the lump, falling (the cone's +z turned down).
    drops->GetTransform().SetPosition(WorkshopLayout::PlatePosition + Vector3(0.10f, 0.95f, 0.05f));
    drops->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    return drops->AddComponent<ParticleSystem>(def);
}

SceneObject* BuildClaySplash(Engine& engine)
{
    ParticleSystemDef def;
    def.playOnAwake = true; // plays whenever the finger is back on the clay
    def.looping = true;
    def.shape = ParticleShape::Sphere;
    def.shapeRadius = 0.02f;
    def.startSpeed = {0.3f, 0.8f};
    def.startLifetime = {0.25f, 0.5f};
    def.startSize = {0.006f, 0.012f};
    def.startColor = {0.76f, 0.55f, 0.40f, 1.0f};
    def.gravity = {0.0f, -2.0f, 0.0f};
    def.rateOverTime = 40.0f;
    def.simulationSpace = SimulationSpace::World;
    SceneObject* splash = engine.CreateObject("Clay Splash");
    splash->AddComponent<ParticleSystem>(def);
    splash->SetActive(false);
    return splash;
}

} // namespace

void BuildMoldingStage(WorkshopContext& context)
{
    Engine& engine = context.engine;
    SimpleProgressBarUI* bar = nullptr;
    if (context.canvas) {
        if (BaseInGamePanel* panel = context.canvas->FindPanel(InGamePanelType::Molding)) {
            bar = panel->ProgressBar();
        }
    }
    Finger* finger = BuildHintHand(context);

    auto* clay = context.plate->AddComponent<Molding>();
    clay->SetEnabled(false); // the stage starts it once the target is set
    clay->SetSkinnedMeshObj(context.plate);
    clay->SetResetPosTarget(context.plate);
    clay->SetSMesh(context.plate->GetComponent<SkinnedMeshRenderer>());
    clay->SetFinger(finger);
    clay->SetProgressBar(bar);
    clay->SetDrops(BuildDrops(engine));
    clay->SetClaySplash(BuildClaySplash(engine));

    auto* state = engine.CreateObject("MoldingState", &context.states->GetTransform())->AddComponent<MoldingState>();
    state->SetCanvasController(context.canvas);
    state->SetProgressBar(bar);
    state->SetMolding(clay);
    state->SetRollingParts(context.wheelParts);
    state->SetFinger(&finger->GameObject());
    state->SetParticleController(context.celebration);
    context.stages[GameStateEnum::MOLDING] = state;
}

} // namespace voralind
