// The baking stage: the stove behind the wheel with its door, fire and smoke, the
// timeline that lifts the plate off the wheel into the stove and closes the door, and
// the bake panel with the heat gauge (its green band drawn in) and the bake button.
#include "crafting/BakePanel.h"
#include "crafting/BakeState.h"
#include "crafting/BakeTutorial.h"
#include "crafting/CameraShakeScript.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/StoveDoor.h"
#include "crafting/StoveGlow.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "progress/SkinHandler.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/MeshShapes.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

MaterialPtr Paint(const char* name, Color color, TexturePtr texture = nullptr)
{
    auto material = std::make_shared<Material>("Standard");
    material->SetName(name);
    material->SetColor("_Color", color);
    if (texture) {
        material->SetTexture("_MainTex", std::move(texture));
    }
    return material;
}

SceneObject* Part(Engine& engine, const char* name, SceneObject& parent, MeshPtr mesh, MaterialPtr material,
                  Vector3 position)
{
    SceneObject* object = engine.CreateObject(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

SceneObject* Part(Engine& engine, const char* name, SceneObject& parent, Vector3 size, MaterialPtr material,
                  Vector3 position)
{
    return Part(engine, name, parent, MeshShapes::Box(name, size), std::move(material), position);
}

Gradient Keys(std::initializer_list<GradientColorKey> colors, std::initializer_list<GradientAlphaKey> alphas = {})
{
    Gradient gradient;
    gradient.colorKeys = colors;
    gradient.alphaKeys = alphas;
    return gradient;
}

// The stove's palette: warm brick, a dark stone cap and base, a teal iron door with brass.
constexpr Color StoneColor{0.36f, 0.28f, 0.27f, 1.0f};
constexpr Color IronColor{0.20f, 0.36f, 0.42f, 1.0f};
constexpr Color IronRimColor{0.14f, 0.25f, 0.30f, 1.0f};
constexpr Color BrassColor{0.93f, 0.72f, 0.34f, 1.0f};

// The front: a brick surround framing the door, which sits a little inside the walls.
constexpr float DoorWidth = 1.12f;
constexpr float DoorHeight = 0.77f; // down to the base
constexpr float DoorCentreY = 0.0f; // in the stove's frame
// The surround reaches this far behind the door's edges: a door a degree short of shut
// shows stone there, not the stove's inside.
constexpr float Lap = 0.04f;
constexpr float PlinthHeight = 0.09f;

// The body: floor, roof, back and sides in brick, a surround at the front framing the
// door, a stone base and cap, and a chimney with an iron hood.
SceneObject* BuildBody(Engine& engine)
{
    SceneObject* stove = engine.CreateObject("Stove");
    stove->GetTransform().SetPosition(StoveCentre);
    TexturePtr bricks = Assets::LoadTexture("Pictures/Stove/Bricks.png");
    if (bricks) {
        bricks->SetWrapMode(TextureWrapMode::Repeat); // one tile of courses, repeated over each wall
    }
    const MaterialPtr brick = Paint("Stove brick", Color::White(), bricks);
    const MaterialPtr soot = Paint("Stove soot", {0.20f, 0.16f, 0.15f, 1.0f});
    const MaterialPtr stone = Paint("Stove stone", StoneColor);
    const MaterialPtr iron = Paint("Stove iron", IronRimColor);
    constexpr float Tile = 0.42f; // a tile of bricks on the walls, 4 across
    const Vector3 half = StoveSize * 0.5f;
    // The brick walls wear the stove skin; the stone, soot and iron stay as they are.
    auto brickBox = [&](const char* name, Vector3 size, Vector3 at) {
        Part(engine, name, *stove, MeshShapes::Box(name, size, Tile), brick, at)->AddComponent<SkinHandler>()->SetType(
            SkinType::Stove);
    };
    Part(engine, "Floor", *stove, {StoveSize.x, Wall, StoveSize.z}, soot, {0.0f, -half.y + Wall * 0.5f, 0.0f});
    // Roof and sides stop behind the surround, so no two faces share a plane.
    const float depth = StoveSize.z - Wall;
    brickBox("Roof", {StoveSize.x, Wall, depth}, {0.0f, half.y - Wall * 0.5f, Wall * 0.5f});
    brickBox("Back", {StoveSize.x, StoveSize.y, Wall}, {0.0f, 0.0f, half.z - Wall * 0.5f});
    brickBox("Left", {Wall, StoveSize.y, depth}, {-half.x + Wall * 0.5f, 0.0f, Wall * 0.5f});
    brickBox("Right", {Wall, StoveSize.y, depth}, {half.x - Wall * 0.5f, 0.0f, Wall * 0.5f});
    // The surround: jambs beside the door and a lintel over it.
    const float jamb = half.x - DoorWidth * 0.5f + Lap;
    const float lintel = half.y - (DoorCentreY + DoorHeight * 0.5f) + Lap;
    for (float side : {-1.0f, 1.0f}) {
        brickBox("Jamb", {jamb, StoveSize.y, Wall}, {side * (half.x - jamb * 0.5f), 0.0f, -half.z + Wall * 0.5f});
    }
    const float between = StoveSize.x - 2.0f * jamb;
    Part(engine, "Lintel", *stove, {between, lintel, Wall}, stone,
         {0.0f, half.y - lintel * 0.5f, -half.z + Wall * 0.5f});
    // Stone base and cap, standing a little proud of the brick.
    Part(engine, "Plinth", *stove, {StoveSize.x + 0.08f, PlinthHeight, StoveSize.z + 0.08f}, stone,
         {0.0f, -half.y + PlinthHeight * 0.5f, 0.0f});
    Part(engine, "Cap", *stove, {StoveSize.x + 0.1f, 0.06f, StoveSize.z + 0.1f}, stone, {0.0f, half.y + 0.01f, 0.0f});
    Part(engine, "Cap Top", *stove, MeshShapes::Box("Cap top", {StoveSize.x - 0.06f, 0.03f, StoveSize.z - 0.06f}, Tile),
         brick, {0.0f, half.y + 0.045f, 0.0f})
        ->AddComponent<SkinHandler>()
        ->SetType(SkinType::Stove);
    // Stubby feet at the corners of the base.
    const MeshPtr foot = MeshShapes::Box("Stove foot", {0.14f, 0.05f, 0.14f});
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
        Part(engine, "Foot", *stove, foot, stone,
             {corner.x * (half.x - 0.02f), -half.y + 0.025f, corner.y * (half.z - 0.02f)});
    }
    Part(engine, "Chimney", *stove, MeshShapes::Box("Chimney", {0.26f, 0.42f, 0.26f}, Tile), brick,
         {0.35f, half.y + 0.21f, 0.25f})
        ->AddComponent<SkinHandler>()
        ->SetType(SkinType::Stove);
    Part(engine, "Chimney Hood", *stove, {0.32f, 0.04f, 0.32f}, iron, {0.35f, half.y + 0.44f, 0.25f});
    Part(engine, "Chimney Collar", *stove, {0.3f, 0.04f, 0.3f}, stone, {0.35f, half.y + 0.08f, 0.25f});
    return stove;
}

struct DoorParts {
    StoveDoor* door = nullptr;
    MaterialPtr pane;  // the window, glowing with the heat
    MaterialPtr halo;  // its light spilling onto the door
};

// The door hangs on a hinge at the front's right edge. Closed, the hinge stands at
// (270, 270, 0) and the panel covers the front; the panel is laid out in the hinge's own
// frame so that this pose puts it there, and turning the hinge to (270, 90, 0) swings it
// out towards the wheel and round against the stove's right side. On the panel (its
// front faces -z): a rim, brass rivets and handle, and a round window with a grille.
DoorParts BuildDoor(Engine& engine)
{
    SceneObject* hinge = engine.CreateObject("Stove Door");
    hinge->GetTransform().SetPosition(
        {StoveCentre.x + DoorWidth * 0.5f, StoveCentre.y + DoorCentreY, StoveFront - 0.02f});
    auto* door = hinge->AddComponent<StoveDoor>();
    door->SetDoorEuler(StoveDoor::ClosedRotation);

    const Quaternion closed = EulerToQuaternion(StoveDoor::ClosedRotation);
    const Quaternion toHinge = glm::inverse(closed);
    SceneObject* panel = engine.CreateObject("Door Panel", &hinge->GetTransform());
    panel->GetTransform().SetLocalRotation(toHinge);
    panel->GetTransform().SetLocalPosition(toHinge * Vector3(-DoorWidth * 0.5f, 0.0f, 0.0f));
    panel->AddComponent<MeshRenderer>(MeshShapes::Box("Door", {DoorWidth, DoorHeight, 0.04f}),
                                      Paint("Stove door", IronColor));

    const MaterialPtr rim = Paint("Door rim", IronRimColor);
    const MaterialPtr brass = Paint("Door brass", BrassColor);
    constexpr float Face = -0.02f; // the panel's front face
    constexpr float Border = 0.05f;
    const float w = DoorWidth * 0.5f;
    const float h = DoorHeight * 0.5f;
    Part(engine, "Rim Top", *panel, {DoorWidth, Border, 0.03f}, rim, {0.0f, h - Border * 0.5f, Face});
    Part(engine, "Rim Bottom", *panel, {DoorWidth, Border, 0.03f}, rim, {0.0f, -h + Border * 0.5f, Face});
    Part(engine, "Rim Left", *panel, {Border, DoorHeight, 0.03f}, rim, {-w + Border * 0.5f, 0.0f, Face});
    Part(engine, "Rim Right", *panel, {Border, DoorHeight, 0.03f}, rim, {w - Border * 0.5f, 0.0f, Face});
    const MeshPtr rivet = MeshShapes::Box("Door rivet", {0.035f, 0.035f, 0.02f});
    for (const Vector2 at : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(0, 1),
                             Vector2(0, -1)}) {
        Part(engine, "Rivet", *panel, rivet, brass,
             {at.x * (w - Border * 0.5f), at.y * (h - Border * 0.5f), Face - 0.02f});
    }
    // The handle on the side away from the hinge: a bar on two posts.
    Part(engine, "Door Handle", *panel, {0.05f, 0.26f, 0.04f}, brass, {-w + 0.14f, -0.02f, Face - 0.07f});
    const MeshPtr post = MeshShapes::Box("Handle post", {0.03f, 0.03f, 0.06f});
    Part(engine, "Handle Post", *panel, post, brass, {-w + 0.14f, 0.09f, Face - 0.035f});
    Part(engine, "Handle Post", *panel, post, brass, {-w + 0.14f, -0.13f, Face - 0.035f});

    // The window: a brass ring round a glowing pane, two grille bars across it.
    // The embers picture (Pictures/Stove/Embers.png) is laid out along this pane's profile:
    // its generator keeps the same radius and depth.
    constexpr float WindowRadius = 0.15f;
    const Vector3 window{0.06f, 0.04f, Face};
    const Quaternion facing = EulerToQuaternion({-90.0f, 0.0f, 0.0f}); // a cylinder's y axis towards -z
    SceneObject* ring = Part(engine, "Window Ring", *panel,
                             MeshShapes::Cylinder("Window ring", WindowRadius + 0.035f, 0.0f, 0.012f, 40), rim, window);
    ring->GetTransform().SetLocalRotation(facing);
    auto paneMaterial = std::make_shared<Material>("Unlit");
    paneMaterial->SetName("Stove window");
    constexpr float PaneDepth = 0.024f;
    paneMaterial->SetTexture("_MainTex", Assets::LoadTexture("Pictures/Stove/Embers.png"));
    SceneObject* pane = Part(engine, "Window Pane", *panel,
                             MeshShapes::Cylinder("Window pane", WindowRadius, 0.0f, PaneDepth, 40), paneMaterial,
                             window);
    pane->GetTransform().SetLocalRotation(facing);
    for (float x : {-0.05f, 0.05f}) {
        Part(engine, "Grille Bar", *panel, {0.022f, WindowRadius * 2.0f, 0.02f}, rim,
             window + Vector3(x, 0.0f, -0.04f));
    }
    auto haloMaterial = std::make_shared<Material>("Unlit/Transparent");
    haloMaterial->SetName("Stove halo");
    haloMaterial->SetTexture("_MainTex", Assets::LoadTexture("Pictures/Stove/Halo.png"));
    Part(engine, "Window Halo", *panel, {0.62f, 0.62f, 0.001f}, haloMaterial, window + Vector3(0.0f, 0.0f, -0.002f));

    // The door starts open so the plate can go in; the timeline closes it.
    door->SetDoorEuler(StoveDoor::OpenRotation);
    return {door, paneMaterial, haloMaterial};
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

// The gauge, a thermometer on the right: a dark frame round a cream tube with a bulb
// at its foot, the fill rising out of the bulb (both warm from yellow to red with the
// heat) and the green band marked across the tube with a line at each edge. Only the
// stove moves it; the band is laid out from the stove's own values.
void BuildGauge(Engine& engine, SceneObject& panel, const StoveDoor& door, StoveGlow& glow, BakeControls& controls)
{
    const Vector2 size{96.0f, 720.0f};
    constexpr Color Frame{0.36f, 0.22f, 0.18f, 0.96f};
    constexpr Color Tube{0.99f, 0.94f, 0.85f, 1.0f};
    const Gradient heat = Keys({{0.0f, {1.0f, 0.86f, 0.40f, 1.0f}},
                                {0.45f, {1.0f, 0.64f, 0.20f, 1.0f}},
                                {0.75f, {0.97f, 0.40f, 0.14f, 1.0f}},
                                {1.0f, {0.86f, 0.16f, 0.12f, 1.0f}}});
    SceneObject* bar = UiKit::Element(engine, "Heat Gauge", panel, {1.0f, 0.5f}, size, {-110.0f, 90.0f});
    UiKit::AddImage(*bar, UiKit::CapsuleSprite(), Frame);
    constexpr float BulbSize = 164.0f;
    SceneObject* bulbFrame =
        UiKit::Element(engine, "Bulb Frame", *bar, {0.5f, 0.0f}, {BulbSize, BulbSize}, {0.0f, 18.0f});
    UiKit::AddImage(*bulbFrame, UiKit::CircleSprite(), Frame);
    SceneObject* tube = UiKit::Stretched(engine, "Tube", *bar);
    tube->GetComponent<RectTransform>()->Stretch(17.0f, 17.0f, 17.0f, 17.0f);
    UiKit::AddImage(*tube, UiKit::CapsuleSprite(), Tube);
    SceneObject* bulb =
        UiKit::Element(engine, "Bulb", *bar, {0.5f, 0.0f}, {BulbSize - 36.0f, BulbSize - 36.0f}, {0.0f, 18.0f});
    glow.AddGaugeImage(UiKit::AddImage(*bulb, UiKit::CircleSprite(), Color::White()), heat);

    SceneObject* area = UiKit::Stretched(engine, "Fill Area", *bar);
    area->GetComponent<RectTransform>()->Stretch(31.0f, 70.0f, 31.0f, 40.0f);
    SceneObject* fill = UiKit::Stretched(engine, "Fill", *area);
    glow.AddGaugeImage(UiKit::AddImage(*fill, nullptr, Color::White()), heat);
    // A round top on the column of heat.
    const float column = size.x - 62.0f;
    SceneObject* top = UiKit::Element(engine, "Fill Top", *fill, {0.5f, 1.0f}, {column, column});
    glow.AddGaugeImage(UiKit::AddImage(*top, UiKit::CircleSprite(), Color::White()), heat);
    SceneObject* shine = UiKit::Element(engine, "Bulb Shine", *bulb, {0.5f, 0.5f}, {34.0f, 34.0f}, {-24.0f, 24.0f});
    UiKit::AddImage(*shine, UiKit::CircleSprite(), {1.0f, 1.0f, 1.0f, 0.55f});

    // The band over the fill, see-through so the heat stays readable inside it, wider
    // than the frame; a solid line marks each of its edges.
    SceneObject* band = UiKit::Stretched(engine, "Green Band", *area);
    auto* bandRect = band->GetComponent<RectTransform>();
    bandRect->SetAnchors({0.0f, door.GreenMin()}, {1.0f, door.GreenMax()});
    bandRect->SetSizeDelta({78.0f, 0.0f});
    bandRect->SetAnchoredPosition({0.0f, 0.0f});
    UiKit::AddImage(*band, nullptr, {0.36f, 0.86f, 0.38f, 0.45f});
    for (float edge : {door.GreenMin(), door.GreenMax()}) {
        SceneObject* line = UiKit::Element(engine, "Band Edge", *area, {0.5f, edge}, {size.x + 44.0f, 9.0f});
        UiKit::AddImage(*line, UiKit::CapsuleSprite(), {0.16f, 0.58f, 0.24f, 1.0f});
    }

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

BakeControls BuildPanel(WorkshopContext& context, const StoveDoor& door, StoveGlow& glow)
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
    BuildGauge(engine, *object, door, glow, controls);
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
    const DoorParts parts = BuildDoor(engine);
    StoveDoor* door = parts.door;
    door->SetTimerDuration(TimerDuration);
    door->SetGreenBand(GreenMin, GreenMax);
    door->SetOffBoundValue(OffBoundValue);
    door->SetMaxTime(MaxTime);

    auto* glow = door->GameObject().AddComponent<StoveGlow>();
    glow->SetStove(door);
    glow->AddGlowMaterial(parts.pane, Keys({{0.0f, {0.10f, 0.07f, 0.07f, 1.0f}},
                                            {0.3f, {0.55f, 0.16f, 0.06f, 1.0f}},
                                            {0.7f, {1.0f, 0.55f, 0.16f, 1.0f}},
                                            {1.0f, {1.0f, 0.86f, 0.50f, 1.0f}}}));
    glow->AddGlowMaterial(parts.halo, Keys({{0.0f, {1.0f, 0.72f, 0.32f, 1.0f}}}, {{0.0f, 0.0f}, {1.0f, 0.7f}}));
    BakeControls controls = BuildPanel(context, *door, *glow);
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
