// Small helpers for building the workshop's interface in code: elements with their
// rectangles, images, texts and buttons, and the authored animation state machines of
// panels, bars, labels and buttons.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/UI.h"

#include <string>

namespace voralind {

class Engine;
class SceneObject;

namespace UiKit {

// An element under parent, anchored at one point with a size and offset (canvas units).
SceneObject* Element(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                     Vector2 position = {0.0f, 0.0f}, Vector2 pivot = {0.5f, 0.5f});
// An element stretched over its parent.
SceneObject* Stretched(Engine& engine, std::string name, SceneObject& parent);
// An image that lets touches through (the world under the panels stays playable).
Image* AddImage(SceneObject& object, SpritePtr sprite, Color color);
Text* AddText(SceneObject& object, std::string text, float size, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter);
// A capsule button with a label that clicks when pressed; returns the button.
Button* CapsuleButton(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                      Vector2 position, std::string label, Color color);

// The interface pictures (assets/Sprites/).
SpritePtr CapsuleSprite();
SpritePtr CircleSprite();
SpritePtr CoinSprite();
SpritePtr HintHandSprite();

// State machines
// A panel fading in on "_Show" and out on "_Hide" (0.25 s each), on its canvas group.
AnimatorControllerPtr PanelMachine();
// A bar sliding down into place on "_Show" and up out of view on "_Hide", from its
// anchored position (x, y) and `lift` above it.
AnimatorControllerPtr BarMachine(Vector2 position, float lift);
// A label that pops once on "_Show".
AnimatorControllerPtr PopMachine();
// A full-screen fade, clear at first, that darkens over 0.5 s on "fade_out".
AnimatorControllerPtr FadeMachine();
// A button that starts hidden (scale 0), grows in on "_Show" and shrinks away on "_Hide".
AnimatorControllerPtr DoneButtonMachine();

} // namespace UiKit
} // namespace voralind
