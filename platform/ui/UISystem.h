// UISystem: the interface of one engine. It is made when the first canvas is enabled
// and lives as long as the engine (its frame hooks own it). Each frame:
//   - after input is read (step 1), it finds what every touch is over, sends pointer
//     events to interface elements, and marks the input "pointer over UI" when a touch
//     is over an element that takes the pointer or one holds its press, so the 3D world
//     can ignore it;
//   - in the animation phase (step 6), it runs the steps registered to go before layout
//     (animation state machines, timelines, tweens), then lays out every canvas and
//     hands its quads to the engine's overlay for the renderer.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace voralind {

class Canvas;
class Engine;
class Graphic;
class SceneObject;

struct UIRaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UISystem {
public:
    // The engine's interface, made on first use.
    static UISystem& Of(Engine& engine);
    // The engine's interface, or null when none was made.
    static UISystem* Find(const Engine& engine);

    explicit UISystem(Engine& engine) : _engine(engine) {}
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    Engine& GetEngine() const { return _engine; }

    // Canvases (they register themselves while enabled)
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Runs step every frame in the animation phase, before the interface lays out, in
    // the order added, so that what it animates is drawn in the same frame.
    void AddBeforeLayout(std::function<void(float)> step);

    // Pointer
    // Elements that take the pointer at a screen point, topmost first.
    std::vector<UIRaycastResult> RaycastAll(Vector2 screen);
    // This frame: the finger is over an element that takes the pointer, or one holds its press.
    bool IsPointerOverUI(int fingerId) const { return _overUI.count(fingerId) > 0; }
    // The control last pressed (cleared by a press on anything else).
    SceneObject* CurrentSelectedObject() const { return _selected.Get(); }
    void SetSelectedGameObject(SceneObject* object) { _selected = object; }
    // Pixels a finger moves before its press turns into a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Drawing
    // Quads handed to the overlay in the last frame (all canvases).
    int LastQuadCount() const { return _lastQuadCount; }

    // Frame steps (run by the engine's hooks; tests may call them)
    void ProcessPointers();
    void LayoutAndDraw(float deltaSeconds);

private:
    struct Element {
        Ref<Graphic> graphic;
        UIRectLayout layout;
        voralind::Rect clip{}; // width 0: none
        float alpha = 1.0f;
        bool raycastable = true;
        size_t canvasIndex = 0;
    };
    struct PointerState {
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        Vector2 pressPosition{0.0f};
        bool dragging = false;
        bool eligibleForClick = false;
    };

    void Install(const std::shared_ptr<UISystem>& self);
    std::vector<Canvas*> SortedCanvases();
    void BuildElements(const std::vector<Canvas*>& canvases);
    void Walk(SceneObject& object, const UIRectLayout& layout, float alpha, bool raycasts, voralind::Rect clip,
              bool culled, size_t canvasIndex);
    std::vector<UIRaycastResult> Raycast(Vector2 screen, const std::vector<Canvas*>& canvases, bool firstOnly);

    Engine& _engine;
    std::vector<Ref<Canvas>> _canvases; // in the order they were enabled
    std::vector<std::function<void(float)>> _beforeLayout;
    std::vector<Element> _elements;     // the last layout, in drawing order
    std::map<int, PointerState> _pointers;
    std::set<int> _overUI;
    Ref<SceneObject> _selected;
    float _dragThreshold = 10.0f;
    int _lastQuadCount = 0;
};

} // namespace voralind
