/*
 * Builds overlay screens in code, as small trees of UI objects. Canvas makes the root; Panel,
 * FullScreen and Label each add one object under the parent they are given, and TextButton is put
 * together from a Panel, a Button and a Label. Every object is put on the UI layer. Canvas alone
 * calls DontDestroyOnLoad, so the other pieces rely on the parent passed in to outlive a scene
 * change.
 */
#include "platform/sdk/OverlayKit.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace voralind::OverlayKit {

SceneObject* Canvas(Engine& engine, std::string name, int sortingOrderAbove)
{
    SceneObject* object = engine.CreateObject(std::move(name));
    object->SetLayer(LayerMask::UI);
    object->AddComponent<RectTransform>();
    // The qualified name is needed: inside this namespace, plain Canvas means the function being
    // defined.
    auto* canvas = object->AddComponent<voralind::Canvas>();
    // The argument orders overlays among themselves: 2 gives 30002, which sorts above an overlay
    // left at the default 30000.
    canvas->SetSortingOrder(SortingOrder + sortingOrderAbove);
    canvas->SetReferenceResolution({1080.0f, 1920.0f});
    engine.DontDestroyOnLoad(*object);
    return object;
}

SceneObject* Panel(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color, bool blocking)
{
    SceneObject* object = engine.CreateObject(std::move(name), &parent.GetTransform());
    object->SetLayer(LayerMask::UI);
    object->AddComponent<RectTransform>()->Place(anchor, size, position);
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    // A panel that does not block is a plain picture, and touches on it can reach what lies
    // beneath.
    image->SetRaycastTarget(blocking);
    return object;
}

SceneObject* FullScreen(Engine& engine, std::string name, SceneObject& parent, Color color)
{
    SceneObject* object = engine.CreateObject(std::move(name), &parent.GetTransform());
    object->SetLayer(LayerMask::UI);
    // Stretches to the parent instead of taking a size, so it covers the whole screen only under a
    // parent that does.
    object->AddComponent<RectTransform>()->Stretch();
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(true); // nothing under it takes a touch
    return object;
}

Text* Label(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size, Vector2 position,
            std::string text, float fontSize, Color color)
{
    SceneObject* object = engine.CreateObject(std::move(name), &parent.GetTransform());
    object->SetLayer(LayerMask::UI);
    object->AddComponent<RectTransform>()->Place(anchor, size, position);
    auto* label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The text takes no touches itself, so a tap on a button's caption is left to the panel behind
    // it.
    label->SetRaycastTarget(false);
    return label;
}

Button* TextButton(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                   Vector2 position, std::string text, Color color, std::function<void()> onClick)
{
    // Blocking is on because the button's object has to receive the touches that land on its
    // rectangle.
    SceneObject* object = Panel(engine, std::move(name), parent, anchor, size, position, color, true);
    auto* button = object->AddComponent<Button>();
    // The caption's box is as large as the button and centred on it, and its font follows the
    // height: a button 100 high gets size 42. A long text does not shrink the font here.
    Label(engine, "Label", *object, {0.5f, 0.5f}, size, {0.0f, 0.0f}, std::move(text), size.y * 0.42f,
          Color::White());
    button->OnClick.Add(std::move(onClick));
    return button;
}

} // namespace voralind::OverlayKit
