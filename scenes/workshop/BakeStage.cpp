// The baking stage: the stove behind the wheel with its door, fire and smoke, the
// timeline that lifts the plate off the wheel into the stove and closes the door, and
// the bake panel with the heat gauge (its green band drawn in) and the bake button.
#include "crafting/BakePanel.h"
#include "crafting/BakeState.h"
#include "crafting/BakeTutorial.h"
#include "crafting/CameraShakeScript.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/StoveDoor.h"
#include "platform/core/Core.h"
#include "platform/particles/Particles.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/MeshShapes.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"
#include "services/SoundManager.h"

namespace voralind {
namespace {

// The stove stands on the bench behind the wheel, its open front facing the plate.
constexpr float BenchTop = 0.47f;
constexpr Vector3 StoveSize{1.3f, 0.95f, 1.2f};
constexpr Vector3 StoveCentre{0.0f, BenchTop + StoveSize.y * 0.5f, 0.45f};
constexpr float Wall = 0.06f;
constexpr float StoveFront = StoveCentre.z - StoveSize.z * 0.5f;
// Where the plate rests inside, on the stove's floor.
constexpr Vector3 BakePosition = WorkshopLayout::StoveFloorPosition;

// Authored stove values: 3 s of held button from cold to full heat, the band between
// 45 % and 75 %, fire above 80 % and 8 s of bake time.
constexpr float TimerDuration = 3.0f;
constexpr float GreenMin = 0.45f;
constexpr float GreenMax = 0.75f;
constexpr float OffBoundValue = 0.8f;
constexpr float MaxTime = 8.0f;

// When the timeline does what (seconds).
constexpr float LiftTime = 0.6f;
constexpr float InsideTime = 1.8f;

MaterialPtr Paint(const char* name, Color color)
{
    auto material = std::make_shared<Material>("Standard");
    material->SetName(name);
    material->SetColor("_Color", color);
    return material;
}

SceneObject* Part(Engine& engine, const char* name, SceneObject& parent, Vector3 size, MaterialPtr material,
                  Vector3 position)
{
    SceneObject* object = engine.CreateObject(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshRenderer>(MeshShapes::Box(name, size), std::move(material));
    return object;
}

// The body: floor, roof, back and sides, open at the front for the door.
SceneObject* BuildBody(Engine& engine)
{
    SceneObject* stove = engine.CreateObject("Stove");
    stove->GetTransform().SetPosition(StoveCentre);
    const MaterialPtr brick = Paint("Stove brick", {0.66f, 0.33f, 0.24f, 1.0f});
    const MaterialPtr soot = Paint("Stove soot", {0.20f, 0.16f, 0.15f, 1.0f});
    const Vector3 half = StoveSize * 0.5f;
    Part(engine, "Floor", *stove, {StoveSize.x, Wall, StoveSize.z}, soot, {0.0f, -half.y + Wall * 0.5f, 0.0f});
    Part(engine, "Roof", *stove, {StoveSize.x, Wall, StoveSize.z}, brick, {0.0f, half.y - Wall * 0.5f, 0.0f});
    Part(engine, "Back", *stove, {StoveSize.x, StoveSize.y, Wall}, brick, {0.0f, 0.0f, half.z - Wall * 0.5f});
    Part(engine, "Left", *stove, {Wall, StoveSize.y, StoveSize.z}, brick, {-half.x + Wall * 0.5f, 0.0f, 0.0f});
    Part(engine, "Right", *stove, {Wall, StoveSize.y, StoveSize.z}, brick, {half.x - Wall * 0.5f, 0.0f, 0.0f});
    Part(engine, "Chimney", *stove, {0.25f, 0.4f, 0.25f}, brick, {0.35f, half.y + 0.2f, 0.25f});
    return stove;
}

// The door hangs on a hinge at the front's right edge. Closed, the hinge stands at
// (270, 270, 0) and the panel covers the front; the panel is laid out in the hinge's own
// frame so that this pose puts it there, and turning the hinge to (270, 90, 0) swings it
// out towards the wheel and round against the stove's right side.
StoveDoor* BuildDoor(Engine& engine)
{
    SceneObject* hinge = engine.CreateObject("Stove Door");
    hinge->GetTransform().SetPosition({StoveCentre.x + StoveSize.x * 0.5f, StoveCentre.y, StoveFront - 0.02f});
    auto* door = hinge->AddComponent<StoveDoor>();
    door->SetDoorEuler(StoveDoor::ClosedRotation);

    const Quaternion closed = EulerToQuaternion(StoveDoor::ClosedRotation);
    const Quaternion toHinge = glm::inverse(closed);
    SceneObject* panel = engine.CreateObject("Door Panel", &hinge->GetTransform());
    panel->GetTransform().SetLocalRotation(toHinge);
    panel->GetTransform().SetLocalPosition(toHinge * Vector3(-StoveSize.x * 0.5f, 0.0f, 0.0f));
    panel->AddComponent<MeshRenderer>(MeshShapes::Box("Door", {StoveSize.x, StoveSize.y, 0.04f}),
                                      Paint("Stove door", {0.28f, 0.29f, 0.32f, 1.0f}));
    SceneObject* handle = engine.CreateObject("Door Handle", &panel->GetTransform());
    handle->GetTransform().SetLocalPosition({-StoveSize.x * 0.38f, 0.0f, -0.05f});
    handle->AddComponent<MeshRenderer>(MeshShapes::Box("Door handle", {0.06f, 0.3f, 0.06f}),
                                       Paint("Door handle", {0.75f, 0.62f, 0.30f, 1.0f}));
    // The door starts open so the plate can go in; the timeline closes it.
    door->SetDoorEuler(StoveDoor::OpenRotation);
    return door;
}

ParticleSystemDef Flames()
{
    ParticleSystemDef def;
    def.playOnAwake = false;
    def.looping = true;
    def.rateOverTime = 40.0f;
    def.shape = ParticleShape::Cone;
    def.coneAngle = 12.0f;
    def.shapeRadius = 0.12f;
    def.startSpeed = {0.3f, 0.6f};
    def.startLifetime = {0.3f, 0.6f};
    def.startSize = {0.04f, 0.08f};
    def.startColor = {1.0f, 0.55f, 0.15f, 1.0f};
    def.blend = OverlayBlend::Additive;
    def.colorOverLifetime = Gradient::Between(Color::White(), {1.0f, 0.2f, 0.0f, 0.0f});
    def.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    return def;
}

ParticleSystemDef SmokePuffs()
{
    ParticleSystemDef def;
    def.playOnAwake = false;
    def.looping = true;
    def.rateOverTime = 12.0f;
    def.shape = ParticleShape::Cone;
    def.coneAngle = 15.0f;
    def.shapeRadius = 0.08f;
    def.startSpeed = {0.25f, 0.45f};
    def.startLifetime = {1.2f, 2.0f};
    def.startSize = {0.08f, 0.14f};
    def.startColor = {0.35f, 0.33f, 0.32f, 0.8f};
    def.simulationSpace = SimulationSpace::World;
    def.colorOverLifetime = Gradient::Between(Color::White(), {1.0f, 1.0f, 1.0f, 0.0f});
    def.sizeOverLifetime = AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    return def;
}

// Flames along the stove's floor, each a child of one parent (the stove lights them all).
SceneObject* BuildFire(Engine& engine, SceneObject& stove)
{
    SceneObject* fire = engine.CreateObject("Fire", &stove.GetTransform());
    fire->GetTransform().SetLocalPosition({0.0f, -StoveSize.y * 0.5f + Wall, 0.0f});
    for (float x : {-0.4f, 0.0f, 0.4f}) {
        SceneObject* flame = engine.CreateObject("Flame", &fire->GetTransform());
        flame->GetTransform().SetLocalPosition({x, 0.0f, 0.3f});
        flame->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // the cone's axis (+z) up
        flame->AddComponent<ParticleSystem>(Flames());
    }
    return fire;
}

SceneObject* BuildSmoke(Engine& engine, SceneObject& stove)
{
    SceneObject* smoke = engine.CreateObject("Smoke", &stove.GetTransform());
    smoke->GetTransform().SetLocalPosition({0.35f, StoveSize.y * 0.5f + 0.42f, 0.25f});
    smoke->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    smoke->AddComponent<ParticleSystem>(SmokePuffs());
    return smoke;
}

AnimatorControllerPtr PressMachine()
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "press";
    clip->length = 1.0f;
    clip->loop = true;
    clip->tracks = {AnimationTrack::Vector("", AnimatedProperty::LocalScale,
                                           {{0.0f, Vector3(1.0f)}, {0.4f, Vector3(0.8f)}, {1.0f, Vector3(1.0f)}})};
    auto machine = std::make_shared<AnimatorController>();
    machine->name = "Press hint";
    machine->states = {{"Press", clip}};
    return machine;
}

struct BakeControls {
    BakePanel* panel = nullptr;
    Slider* gauge = nullptr;
    SceneObject* bar = nullptr;
    SceneObject* button = nullptr;
    SceneObject* hint = nullptr;
    Animator* hintAnimator = nullptr;
};

// The gauge: a tall bar on the right, filled from the bottom, with the green band
// marked at its place. Only the stove moves it.
void BuildGauge(Engine& engine, SceneObject& panel, BakeControls& controls)
{
    const Vector2 size{70.0f, 760.0f};
    SceneObject* bar = UiKit::Element(engine, "Heat Gauge", panel, {1.0f, 0.5f}, size, {-110.0f, 60.0f});
    UiKit::AddImage(*bar, UiKit::CapsuleSprite(), {0.25f, 0.22f, 0.22f, 0.85f});
    SceneObject* area = UiKit::Stretched(engine, "Fill Area", *bar);
    SceneObject* fill = UiKit::Stretched(engine, "Fill", *area);
    UiKit::AddImage(*fill, UiKit::CapsuleSprite(), {1.0f, 0.55f, 0.18f, 0.85f});
    // Over the fill, see-through, so the heat stays readable inside the band.
    const Vector2 bandSize{size.x + 16.0f, size.y * (GreenMax - GreenMin)};
    SceneObject* band = UiKit::Element(engine, "Green Band", *bar, {0.5f, 0.0f}, bandSize, {0.0f, size.y * GreenMin},
                                       {0.5f, 0.0f});
    UiKit::AddImage(*band, nullptr, {0.35f, 0.85f, 0.36f, 0.5f});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetInteractable(false);
    slider->SetDirection(SliderDirection::BottomToTop);
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetValueWithoutNotify(0.0f);
    controls.gauge = slider;
    controls.bar = bar;
}

void BuildButton(Engine& engine, SceneObject& panel, BakeControls& controls)
{
    Button* button = UiKit::CapsuleButton(engine, "Bake", panel, {0.5f, 0.0f}, {420.0f, 150.0f}, {0.0f, 230.0f},
                                          "Bake", {0.88f, 0.42f, 0.22f, 1.0f});
    button->GameObject().AddComponent<EventTrigger>();
    controls.button = &button->GameObject();

    SceneObject* hint = UiKit::Element(engine, "Bake Hint", panel, {0.5f, 0.0f}, {200.0f, 200.0f}, {70.0f, 225.0f},
                                       {0.41f, 0.87f});
    UiKit::AddImage(*hint, UiKit::HintHandSprite(), Color::White());
    controls.hintAnimator = hint->AddComponent<Animator>(PressMachine());
    controls.hintAnimator->SetEnabled(false); // the timeline starts it when the plate is in
    controls.hint = hint;
}

BakeControls BuildPanel(WorkshopContext& context)
{
    BakeControls controls;
    if (!context.canvas) {
        return controls;
    }
    Engine& engine = context.engine;
    SceneObject* object = UiKit::Stretched(engine, "BakePanel", context.canvas->GameObject());
    object->SetActive(false);
    object->AddComponent<CanvasGroup>();
    object->AddComponent<Animator>(UiKit::PanelMachine());
    controls.panel = object->AddComponent<BakePanel>();
    controls.panel->SetPanelType(InGamePanelType::Bake);
    BuildGauge(engine, *object, controls);
    BuildButton(engine, *object, controls);
    context.canvas->AddPanel(controls.panel);
    return controls;
}

void BindButton(SceneObject& button, StoveDoor& door)
{
    Ref<StoveDoor> stove(&door);
    auto* trigger = button.GetComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerDown, [stove](const PointerEventData&) {
        if (StoveDoor* d = stove.Get()) {
            d->startTimer();
        }
    });
    trigger->AddListener(EventTriggerType::PointerUp, [stove](const PointerEventData&) {
        if (StoveDoor* d = stove.Get()) {
            d->OnBakeButtonReleased();
        }
    });
}

// Lifts the plate off the wheel, carries it onto the stove's floor, then closes the
// door, lights the stove's roar and starts the hint.
TimelineAssetPtr GoToStove()
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "plate to stove";
    clip->length = InsideTime;
    const Vector3 lifted = WorkshopLayout::PlatePosition + Vector3(0.0f, 0.45f, 0.0f);
    const Vector3 atDoor{BakePosition.x, lifted.y, StoveFront - 0.3f};
    clip->tracks = {AnimationTrack::Vector("", AnimatedProperty::LocalPosition,
                                           {{0.0f, WorkshopLayout::PlatePosition},
                                            {LiftTime, lifted},
                                            {InsideTime - 0.5f, atDoor},
                                            {InsideTime - 0.2f, BakePosition + Vector3(0.0f, 0.1f, 0.0f)},
                                            {InsideTime, BakePosition}})};
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->name = "GoToStove";
    timeline->tracks = {{"Plate", TimelineTrackType::Animation, {{0.0f, InsideTime, clip, 0.0f}}}};
    timeline->markers = {{InsideTime, "CloseDoor"}, {InsideTime, "StoveSound"}, {InsideTime, "StartAnim"}};
    return timeline;
}

SceneObject* BuildTimeline(WorkshopContext& context, StoveDoor& door, BakeTutorial& tutorial)
{
    SceneObject* object = context.engine.CreateObject("GoToStoveTimeline", &context.states->GetTransform());
    auto* director = object->AddComponent<PlayableDirector>();
    director->SetAsset(GoToStove());
    director->SetWrapMode(DirectorWrapMode::Hold); // the plate stays in the stove
    director->SetBinding("Plate", context.plate);
    Ref<StoveDoor> stove(&door);
    Ref<BakeTutorial> hint(&tutorial);
    director->BindOperation("CloseDoor", [stove] {
        if (StoveDoor* d = stove.Get()) {
            d->UseDoor(false);
        }
    });
    director->BindOperation("StoveSound", [] {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->StopLooping();
            sound->PlaySoundLooping(EnumSounds::Furnace);
        }
    });
    director->BindOperation("StartAnim", [hint] {
        if (BakeTutorial* t = hint.Get()) {
            t->StartAnim();
        }
    });
    object->SetActive(false);
    return object;
}

} // namespace

void BuildBakeStage(WorkshopContext& context)
{
    Engine& engine = context.engine;
    SceneObject* stove = BuildBody(engine);
    StoveDoor* door = BuildDoor(engine);
    BakeControls controls = BuildPanel(context);

    door->SetTimerDuration(TimerDuration);
    door->SetGreenBand(GreenMin, GreenMax);
    door->SetOffBoundValue(OffBoundValue);
    door->SetMaxTime(MaxTime);
    door->SetBakeSlider(controls.gauge);
    door->SetClayObject(context.plate);
    door->SetFireParticles(BuildFire(engine, *stove));
    door->SetSmoke(BuildSmoke(engine, *stove));
    door->SetBakeControls(controls.button, controls.bar);
    door->SetBakeTutorial(controls.hint, controls.hintAnimator);
    if (context.camera) {
        CameraShakeScript* shake = context.camera->GetComponent<CameraShakeScript>();
        door->SetCameraShake(shake ? shake : context.camera->AddComponent<CameraShakeScript>());
    }
    if (controls.button) {
        BindButton(*controls.button, *door);
    }

    auto* tutorial = engine.CreateObject("BakeTutorial", &context.states->GetTransform())->AddComponent<BakeTutorial>();
    tutorial->SetTutorialObject(controls.hint);

    auto* state = engine.CreateObject("BakeState", &context.states->GetTransform())->AddComponent<BakeState>();
    state->SetCanvasController(context.canvas);
    state->SetStoveDoor(&door->GameObject());
    state->SetGoToStoveTimeline(BuildTimeline(context, *door, *tutorial));
    state->SetParticleController(context.celebration);
    context.stages[GameStateEnum::BAKE] = state;
}

} // namespace voralind
