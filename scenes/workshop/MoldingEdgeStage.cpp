// The rim shaping stage: the rim component (off until the stage starts it) and the
// swipe hint, a hand sliding up and to the right over the screen.
#include "crafting/BaseInGamePanel.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/MoldingEdge.h"
#include "crafting/MoldingEdgeState.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"

namespace voralind {
namespace {

// Makes the looping clip that moves the hand and fades it. The hand arrives at 1.1 s and is fully
// faded at 1.3 s, so its jump back to `from` at 1.4 s is not seen. Keep the fade's end before the
// clip's end when changing the times.
AnimatorControllerPtr SwipeMachine(Vector2 from, Vector2 to)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "swipe";
    clip->length = 1.4f;
    clip->loop = true;
    clip->tracks = {
        AnimationTrack::Vector("", AnimatedProperty::LocalPosition,
                               {{0.0f, Vector3(from, 0.0f)}, {1.1f, Vector3(to, 0.0f)}, {1.4f, Vector3(to, 0.0f)}}),
        AnimationTrack::Float("", AnimatedProperty::Alpha, {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 1.0f}, {1.3f, 0.0f}}),
    };
    auto machine = std::make_shared<AnimatorController>();
    machine->name = "Swipe hint";
    machine->states = {{"Swipe", clip}};
    return machine;
}

// Returns null when there is no canvas to hold the hint. Otherwise the hand is created at `from`,
// the point where its clip also begins, and left inactive.
SceneObject* BuildSwipeHint(WorkshopContext& context)
{
    SceneObject* canvas = context.canvas ? &context.canvas->GameObject() : nullptr;
    if (!canvas) {
        return nullptr;
    }
    const Vector2 from{-230.0f, -120.0f};
    const Vector2 to{190.0f, 60.0f};
    // The last pair is the same fingertip point the molding stage's hand uses, so the fingertip
    // follows the path, not the picture's middle.
    SceneObject* hint = UiKit::Element(context.engine, "Rim Hint", *canvas, {0.5f, 0.28f}, {230.0f, 230.0f}, from,
                                       {0.41f, 0.87f});
    UiKit::AddImage(*hint, UiKit::HintHandSprite(), Color::White());
    hint->AddComponent<Animator>(SwipeMachine(from, to));
    hint->SetActive(false);
    return hint;
}

} // namespace

// Needs `context.states` to be set, as both objects are created under it. The rim and the state
// are given the same plate and progress bar, so they work on one pair of objects.
void BuildMoldingEdgeStage(WorkshopContext& context)
{
    Engine& engine = context.engine;
    // Stays null without a canvas or without this stage's panel, and is passed on as null.
    SimpleProgressBarUI* bar = nullptr;
    if (context.canvas) {
        if (BaseInGamePanel* panel = context.canvas->FindPanel(InGamePanelType::MoldingEdge)) {
            bar = panel->ProgressBar();
        }
    }
    SceneObject* rimObject = engine.CreateObject("MoldingEdge", &context.states->GetTransform());
    auto* rim = rimObject->AddComponent<MoldingEdge>();
    rim->SetEnabled(false); // the stage starts it
    rim->SetSkinnedMeshObj(context.plate);
    rim->SetProgressBar(bar);

    auto* state =
        engine.CreateObject("MoldingEdgeState", &context.states->GetTransform())->AddComponent<MoldingEdgeState>();
    state->SetCanvasController(context.canvas);
    state->SetProgressBar(bar);
    state->SetMoldingEdge(rim);
    state->SetSkinnedMeshObj(context.plate);
    state->SetFinger(BuildSwipeHint(context));
    state->SetParticleController(context.celebration);
    // Registered last, fully wired; an earlier entry under this key would be replaced.
    context.stages[GameStateEnum::MOLDING_EDGE] = state;
}

} // namespace voralind
