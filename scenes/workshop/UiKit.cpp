/*
 * Builds the canvas pieces that panels are assembled from, and the small animator state machines
 * that show, hide, pop and fade them. The object builders create a child under a given parent, put
 * it on the UI layer and lay out its RectTransform; the image and text helpers then add graphics
 * to an object that already exists. CapsuleButton chains these into a finished button. The machine
 * builders keep no shared state: each call makes a new controller with new clips, which stays in
 * its default state until its trigger is fired by name.
 */
#include "scenes/workshop/UiKit.h"

#include "platform/Assets.h"
#include "platform/Core.h"
#include "scenes/SceneAudio.h"
#include "services/ClickSound.h"

namespace voralind::UiKit {

SceneObject* Element(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                     Vector2 position, Vector2 pivot)
{
    SceneObject* object = engine.CreateObject(std::move(name), &parent.GetTransform());
    object->SetLayer(LayerMask::UI);
    object->AddComponent<RectTransform>()->Place(anchor, size, position, pivot);
    return object;
}

SceneObject* Stretched(Engine& engine, std::string name, SceneObject& parent)
{
    SceneObject* object = engine.CreateObject(std::move(name), &parent.GetTransform());
    object->SetLayer(LayerMask::UI);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

// Raycasts start off so that a decorative image does not swallow touches meant for what lies under
// it. A caller that wants presses has to turn them on afterwards, as CapsuleButton does.
Image* AddImage(SceneObject& object, SpritePtr sprite, Color color)
{
    auto* image = object.AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Text* AddText(SceneObject& object, std::string text, float size, Color color, TextAnchor alignment)
{
    auto* label = object.AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// The returned button still needs its OnClick handler; only the click sound is attached here. The
// label is a child stretched over the capsule, and since AddText turns its raycasts off, a press
// on the words reaches the capsule.
Button* CapsuleButton(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                      Vector2 position, std::string label, Color color)
{
    SceneObject* object = Element(engine, std::move(name), parent, anchor, size, position);
    Image* background = AddImage(*object, CapsuleSprite(), color);
    background->SetRaycastTarget(true); // the button takes its presses
    auto* button = object->AddComponent<Button>();
    object->AddComponent<ClickSound>()->SetSound(SceneAudio::ButtonClickClip());
    SceneObject* text = Stretched(engine, "Label", *object);
    // The type size follows the button's height: a button 100 units high gets 45 unit text. The
    // width is not considered, so a long label needs a wider size from the caller.
    AddText(*text, std::move(label), size.y * 0.45f, Color::White());
    return button;
}

SpritePtr CapsuleSprite() { return Assets::LoadSprite("Sprites/Capsule.png"); }
SpritePtr CircleSprite() { return Assets::LoadSprite("Sprites/Circle.png"); }
SpritePtr CoinSprite() { return Assets::LoadSprite("Sprites/Coin.png"); }
SpritePtr HintHandSprite() { return Assets::LoadSprite("Sprites/HintHand.png"); }

namespace {

// The length and the key times are given separately. Every clip below puts its last key exactly at
// its length, so change both together when retiming one.
AnimationClipPtr Clip(std::string name, float length, std::vector<AnimationTrack> tracks, bool loop = false)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Idle, then a state per trigger, entered from any state.
AnimatorControllerPtr ShowHideMachine(std::string name, AnimationClipPtr idle, AnimationClipPtr show,
                                      AnimationClipPtr hide)
{
    auto machine = std::make_shared<AnimatorController>();
    machine->name = std::move(name);
    // Code that drives these machines must use these exact trigger names; PopMachine shares
    // "_Show", while FadeMachine has its own "fade_out".
    machine->parameters = {{"_Show", AnimatorParameterType::Trigger}, {"_Hide", AnimatorParameterType::Trigger}};
    machine->states = {{"Idle", std::move(idle)}, {"Show", std::move(show)}, {"Hide", std::move(hide)}};
    machine->transitions = {{"", "Show", {{AnimatorConditionMode::If, "_Show"}}},
                            {"", "Hide", {{AnimatorConditionMode::If, "_Hide"}}}};
    machine->defaultState = "Idle";
    return machine;
}

} // namespace

AnimatorControllerPtr PanelMachine()
{
    // Idle has no clip, so no alpha is keyed until the first trigger.
    return ShowHideMachine(
        "Panel", nullptr,
        Clip("panel show", 0.25f, {AnimationTrack::Float("", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 0.0f}, {0.25f, 1.0f}})}),
        Clip("panel hide", 0.25f, {AnimationTrack::Float("", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 1.0f}, {0.25f, 0.0f}})}));
}

// The given position is where the bar rests when shown, and lift is the offset it hides at. With y
// = -80 and lift = 200, show slides from y = 120 down to -80 and hide goes back up to 120. A
// negative lift brings the bar in from below.
AnimatorControllerPtr BarMachine(Vector2 position, float lift)
{
    const Vector3 down{position, 0.0f};
    const Vector3 up{position.x, position.y + lift, 0.0f};
    return ShowHideMachine(
        "Bar", nullptr,
        Clip("bar show", 0.35f, {AnimationTrack::Vector("", AnimatedProperty::LocalPosition, {{0.0f, up}, {0.35f, down}})}),
        Clip("bar hide", 0.25f, {AnimationTrack::Vector("", AnimatedProperty::LocalPosition, {{0.0f, down}, {0.25f, up}})}));
}

// The scale jumps from 1 to 1.6 in the first 0.15 seconds, then settles at 1.15 by 0.45, so the
// object ends slightly larger than it began. There is no hide trigger and no transition back to
// Idle.
AnimatorControllerPtr PopMachine()
{
    auto machine = std::make_shared<AnimatorController>();
    machine->name = "Pop";
    machine->parameters = {{"_Show", AnimatorParameterType::Trigger}};
    machine->states = {{"Idle", nullptr},
                       {"Pop", Clip("pop", 0.45f,
                                    {AnimationTrack::Vector("", AnimatedProperty::LocalScale,
                                                            {{0.0f, Vector3(1.0f)},
                                                             {0.15f, Vector3(1.6f)},
                                                             {0.45f, Vector3(1.15f)}})})}};
    machine->transitions = {{"", "Pop", {{AnimatorConditionMode::If, "_Show"}}}};
    machine->defaultState = "Idle";
    return machine;
}

// This alpha belongs to the cover, not to the scene beneath: "fade_out" takes it from 0 to 1, so
// the cover turns opaque. No transition returns to Clear.
AnimatorControllerPtr FadeMachine()
{
    auto machine = std::make_shared<AnimatorController>();
    machine->name = "Fade";
    machine->parameters = {{"fade_out", AnimatorParameterType::Trigger}};
    const auto alpha = [](float a, float b, float length) {
        return AnimationTrack::Float("", AnimatedProperty::CanvasGroupAlpha, {{0.0f, a}, {length, b}});
    };
    // Clear holds alpha at 0 with two equal keys and loops, which keeps the cover invisible while
    // it waits for the trigger.
    machine->states = {{"Clear", Clip("fade clear", 1.0f, {alpha(0.0f, 0.0f, 1.0f)}, true)},
                       {"FadeOut", Clip("fade out", 0.5f, {alpha(0.0f, 1.0f, 0.5f)})}};
    machine->transitions = {{"", "FadeOut", {{AnimatorConditionMode::If, "fade_out"}}}};
    machine->defaultState = "Clear";
    return machine;
}

AnimatorControllerPtr DoneButtonMachine()
{
    const auto scale = [](float a, float b, float length) {
        return AnimationTrack::Vector("", AnimatedProperty::LocalScale, {{0.0f, Vector3(a)}, {length, Vector3(b)}});
    };
    // Unlike the panel and the bar, the idle state here has a clip: a looping one that holds the
    // scale at 0, so the button stays hidden until "_Show" grows it to full size.
    return ShowHideMachine("Done button", Clip("done hidden", 1.0f, {scale(0.0f, 0.0f, 1.0f)}, true),
                           Clip("done show", 0.3f, {scale(0.0f, 1.0f, 0.3f)}),
                           Clip("done hide", 0.2f, {scale(1.0f, 0.0f, 0.2f)}));
}

} // namespace voralind::UiKit
