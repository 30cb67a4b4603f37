// The finish stage: the capture camera that photographs the finished plate for the
// plate store, the two poses of the presentation (the plate on the stove's floor, and
// up in front of the stove view facing it), the sparkles played when the plate
// arrives, the result stars with the level bar, and the full-screen fade over
// everything.
#include "crafting/CameraViewCapturer.h"
#include "crafting/FinishPlateSaver.h"
#include "crafting/FinishState.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/ResultStarsScript.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"

#include <array>
#include <cmath>

namespace voralind {
namespace {

// The capture camera stands far from the room and sees only the plate's layer, so the
// picture is the plate alone on a clear background. It looks down and ahead, so the
// plate turned towards it gets the scene's light on its face.
constexpr Vector3 CapturePosition{0.0f, 20.0f, -20.0f};
constexpr Vector3 CaptureDirection{0.0f, -0.6f, 0.8f};
constexpr float CaptureHalfHeight = 0.56f; // orthographic: the 0.98-wide plate with a margin

// The presentation ends this far along the stove view, a little below its centre
// (the result stars take the top of the screen).
constexpr float PresentDistance = 3.3f;
constexpr float PresentDrop = 0.12f;

constexpr Color Ink{0.33f, 0.20f, 0.12f, 1.0f};
constexpr Color Gold{1.0f, 0.80f, 0.20f, 1.0f};
constexpr Color FadeColor{0.98f, 0.94f, 0.88f, 0.0f};

SceneObject* BuildCaptureCamera(Engine& engine)
{
    SceneObject* object = engine.CreateObject("Capture Camera");
    object->GetTransform().SetPositionAndRotation(CapturePosition, LookRotation(CaptureDirection));
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(CaptureHalfHeight);
    camera->SetNearClipPlane(0.01f);
    camera->SetFarClipPlane(3.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Clear());
    camera->SetCullingMask(LayerMask::Bit(LayerMask::Tarelkas));
    object->AddComponent<CameraViewCapturer>()->SetCamera(camera);
    object->SetActive(false); // on only for its captures
    return object;
}

// Start: where baking leaves the plate. End: facing the stove view's camera, upright.
std::pair<SceneObject*, SceneObject*> BuildPoses(Engine& engine, SceneObject& parent)
{
    SceneObject* start = engine.CreateObject("Finish Start", &parent.GetTransform());
    start->GetTransform().SetPosition(WorkshopLayout::StoveFloorPosition);
    start->GetTransform().SetEulerAngles(WorkshopLayout::PlateEuler);

    const Vector3 eye = WorkshopLayout::StoveCameraPosition;
    const Vector3 forward = glm::normalize(WorkshopLayout::StoveCameraLook - eye);
    const Vector3 up = glm::normalize(Vector3(0.0f, 1.0f, 0.0f) - forward * forward.y);
    SceneObject* end = engine.CreateObject("Finish End", &parent.GetTransform());
    end->GetTransform().SetPositionAndRotation(eye + forward * PresentDistance - up * PresentDrop,
                                               LookRotation(-forward, up));
    return {start, end};
}

// A ring of sparkles leaving the plate's rim, and gold flecks falling around it; both
// in the plate's face plane (the end pose's x-y).
std::pair<ParticleSystem*, ParticleSystem*> BuildSparkles(Engine& engine, SceneObject& end)
{
    ParticleSystemDef ring = BurstEffect(80, {1.0f, 0.97f, 0.78f, 1.0f});
    ring.shape = ParticleShape::Circle;
    ring.shapeRadius = 0.45f;
    ring.startSpeed = {0.3f, 0.7f};
    ring.startLifetime = {0.6f, 1.1f};
    ring.startSize = {0.015f, 0.03f};
    ring.blend = OverlayBlend::Additive;
    ring.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);

    ParticleSystemDef flecks = BurstEffect(70, Gold);
    flecks.shape = ParticleShape::Sphere;
    flecks.shapeRadius = 0.3f;
    flecks.startSpeed = {0.5f, 1.1f};
    flecks.startLifetime = {1.0f, 1.6f};
    flecks.startSize = {0.012f, 0.024f};
    flecks.gravity = {0.0f, -1.2f, 0.0f};

    SceneObject* first = engine.CreateObject("Finish Sparkles", &end.GetTransform());
    SceneObject* second = engine.CreateObject("Finish Flecks", &end.GetTransform());
    return {first->AddComponent<ParticleSystem>(std::move(ring)), second->AddComponent<ParticleSystem>(std::move(flecks))};
}

// Gold with a darker rim on a clear ground; the empty places show it tinted dark.
SpritePtr StarSprite() { return Assets::LoadSprite("Pictures/Finish/Star.png"); }

AnimatorControllerPtr StarPop()
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "star pop";
    clip->length = 0.5f;
    clip->tracks = {AnimationTrack::Vector("", AnimatedProperty::LocalScale,
                                           {{0.0f, Vector3(0.0f)}, {0.3f, Vector3(1.3f)}, {0.5f, Vector3(1.0f)}})};
    auto machine = std::make_shared<AnimatorController>();
    machine->name = "Result star";
    machine->states = {{"Pop", clip}};
    machine->defaultState = "Pop";
    return machine;
}

// The stars in a row on a card at the top, each over its empty place, and the level bar
// under them with the stars so far on the left and those of the level on the right.
SceneObject* BuildResultStars(Engine& engine, SceneObject& canvas)
{
    SceneObject* display = UiKit::Element(engine, "Result Stars", canvas, {0.5f, 1.0f}, {860.0f, 420.0f},
                                          {0.0f, -150.0f}, {0.5f, 1.0f});
    UiKit::AddImage(*display, UiKit::CapsuleSprite(), {1.0f, 0.98f, 0.94f, 0.93f});
    std::array<SceneObject*, ResultStarsScript::StarCount> stars{};
    for (int i = 0; i < ResultStarsScript::StarCount; ++i) {
        const bool middle = i == 1;
        const float size = middle ? 230.0f : 190.0f;
        const Vector2 at{float(i - 1) * 240.0f, middle ? 60.0f : 30.0f};
        SceneObject* place = UiKit::Element(engine, Concat("Star Place ", i + 1), *display, {0.5f, 0.5f},
                                            {size, size}, at);
        UiKit::AddImage(*place, StarSprite(), {0.45f, 0.38f, 0.33f, 0.35f});
        SceneObject* star = UiKit::Element(engine, Concat("Star ", i + 1), *place, {0.5f, 0.5f}, {size, size});
        UiKit::AddImage(*star, StarSprite(), Color::White());
        star->GetTransform().SetLocalScale(Vector3(0.0f)); // until it pops in
        star->AddComponent<Animator>(StarPop())->SetEnabled(false);
        stars[size_t(i)] = star;
    }

    SceneObject* track = UiKit::Element(engine, "Level Bar", *display, {0.5f, 0.0f}, {520.0f, 44.0f}, {0.0f, 70.0f});
    UiKit::AddImage(*track, UiKit::CapsuleSprite(), {0.27f, 0.17f, 0.11f, 0.45f});
    SceneObject* fill = UiKit::Stretched(engine, "Fill", *track);
    fill->GetComponent<RectTransform>()->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    Image* bar = UiKit::AddImage(*fill, UiKit::CapsuleSprite(), Gold);
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillOrigin(FillOrigin::Left);
    bar->SetFillAmount(0.0f);
    SceneObject* left = UiKit::Element(engine, "Stars So Far", *display, {0.5f, 0.0f}, {110.0f, 60.0f}, {-330.0f, 70.0f});
    SceneObject* right = UiKit::Element(engine, "Stars Of Level", *display, {0.5f, 0.0f}, {110.0f, 60.0f}, {330.0f, 70.0f});

    auto* script = display->AddComponent<ResultStarsScript>();
    script->SetStarObjects(stars);
    script->SetProgressBarImage(bar);
    script->SetTexts(UiKit::AddText(*left, "", 44.0f, Ink), UiKit::AddText(*right, "", 44.0f, Ink));
    // The bar runs quickly at first and settles; the more stars, the longer the glide.
    script->SetCurves(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                      AnimationCurve::Smooth({{0.0f, 0.0f}, {0.6f, 0.45f}, {1.0f, 1.0f}}),
                      AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    display->SetActive(false); // the stage shows it once the order has its stars
    return display;
}

Image* BuildFade(Engine& engine, SceneObject& canvas)
{
    SceneObject* fade = UiKit::Stretched(engine, "Finish Fade", canvas);
    return UiKit::AddImage(*fade, nullptr, FadeColor);
}

} // namespace

void BuildFinishStage(WorkshopContext& context)
{
    Engine& engine = context.engine;
    SceneObject* root = engine.CreateObject("Finish");
    SceneObject* capture = BuildCaptureCamera(engine);
    const auto [start, end] = BuildPoses(engine, *root);
    const auto [first, second] = BuildSparkles(engine, *end);

    SceneObject* stateObject = engine.CreateObject("FinishState", &context.states->GetTransform());
    auto* saver = stateObject->AddComponent<FinishPlateSaver>();
    saver->SetCameraViewCapturer(capture->GetComponent<CameraViewCapturer>());
    saver->SetPlate(context.plate);
    auto* state = stateObject->AddComponent<FinishState>();
    state->SetCanvasController(context.canvas);
    state->SetStartTransform(start);
    state->SetEndTransform(end);
    state->SetParticles(first, second);
    state->SetFinishPlateSaver(saver);
    if (context.canvas) {
        // Over every panel: added last to the canvas, the fade last of all.
        state->SetResultStars(BuildResultStars(engine, context.canvas->GameObject()));
        state->SetFadeImage(BuildFade(engine, context.canvas->GameObject()));
    }
    context.stages[GameStateEnum::FINISH] = state;
}

} // namespace voralind
