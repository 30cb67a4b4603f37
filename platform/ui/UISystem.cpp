/*
 * Drives the interface from two frame hooks: one turns touches into handler calls, the other lays
 * out the canvases and fills the overlay's layers with quads. Both first flatten the active canvas
 * trees into _elements in drawing order, carrying down layout, alpha, clip and raycast state.
 * Drawing reads that list forwards and hit testing reads it backwards, so what is drawn last is
 * hit first. Elements refer to their canvas by index, so the list must be used with the same
 * canvas vector it was built from.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace voralind {
namespace {

// A weak pointer, so the slot finds the system without keeping it alive.
std::weak_ptr<UISystem>& Slot()
{
    static std::weak_ptr<UISystem> slot;
    return slot;
}

// Rectangles that only touch count as empty. For x ranges 0..10 and 20..30 the edges come out as
// 20 and 10, so the width is held at 0 and empty is set.
voralind::Rect Intersect(const voralind::Rect& a, const voralind::Rect& b, bool& empty)
{
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    empty = x1 <= x0 || y1 <= y0;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The first object from `from` up through its parents with an enabled component of
// interface H; null when there is none.
template <typename H>
SceneObject* FindHandler(SceneObject* from)
{
    // A press on a label inside a button climbs to the button. Disabled components are passed
    // over, but interactability is not looked at here, so a control that is not interactable is
    // still found and must refuse the press itself.
    for (SceneObject* o = from; o; o = o->ParentObject()) {
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls method on every enabled component of object that implements H.
template <typename H>
void Execute(SceneObject* object, PointerEventData& data, void (H::*method)(PointerEventData&))
{
    // Callers pass the result of a Ref straight in, so a target destroyed since the press arrives
    // as null and is ignored.
    if (!object || !object->ActiveInHierarchy()) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components()) {
        if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
            targets.emplace_back(c.get());
        }
    }
    // Handlers may change the object; call only those still alive and enabled.
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) {
            (dynamic_cast<H*>(c)->*method)(data);
        }
    }
}

} // namespace

UISystem& UISystem::Of(Engine& engine)
{
    std::shared_ptr<UISystem> system = Slot().lock();
    if (system && &system->_engine == &engine) {
        return *system;
    }
    system = std::make_shared<UISystem>(engine);
    Slot() = system;
    // The copies held by the hooks are what keep the returned reference valid once the local
    // pointer is gone.
    system->Install(system);
    return *system;
}

UISystem* UISystem::Find(const Engine& engine)
{
    std::shared_ptr<UISystem> system = Slot().lock();
    return (system && &system->_engine == &engine) ? system.get() : nullptr;
}

void UISystem::Install(const std::shared_ptr<UISystem>& self)
{
    // The hooks hold the system: it goes when the engine drops its hooks.
    _engine.AddFrameHook(FramePhase::AfterInput, [self](float) { self->ProcessPointers(); });
    _engine.AddFrameHook(FramePhase::Animate, [self](float dt) { self->LayoutAndDraw(dt); });
}

// Removing the canvas first keeps it from being listed twice and moves it to the end, which puts
// it on top of canvases with the same sorting order.
void UISystem::Register(Canvas& canvas)
{
    Unregister(canvas);
    _canvases.emplace_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas)
{
    std::erase_if(_canvases, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

// Steps run in the order added, before the canvases are collected, so what they change shows in
// the same frame.
void UISystem::AddBeforeLayout(std::function<void(float)> step) { _beforeLayout.push_back(std::move(step)); }

std::vector<Canvas*> UISystem::SortedCanvases()
{
    // Dead references go first, so Get can be used without a null check in the loop below.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> result;
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* c = ref.Get();
        if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && c->IsRootCanvas()) {
            result.push_back(c);
        }
    }
    // The sort must be stable: canvases of equal order keep their registration order, and with it
    // their drawing order from frame to frame.
    std::stable_sort(result.begin(), result.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return result;
}

void UISystem::BuildElements(const std::vector<Canvas*>& canvases)
{
    _elements.clear();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Walk(canvases[i]->GameObject(), canvases[i]->RootLayout(), 1.0f, true, {}, false, i);
    }
}

// Adds the object's own graphics before its children's, so children draw over their parent. Alpha,
// raycasts, clip and culled are passed by value, so what one branch changes does not leak into its
// siblings.
void UISystem::Walk(SceneObject& object, const UIRectLayout& layout, float alpha, bool raycasts, voralind::Rect clip,
                    bool culled, size_t canvasIndex)
{
    if (object.IsDestroyPending()) {
        return;
    }
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (g->Enabled()) {
            // Groups multiply down the tree: 0.5 inside 0.5 draws at 0.25. One group that does not
            // block raycasts turns them off for everything below it.
            alpha *= g->Alpha();
            raycasts = raycasts && g->BlocksRaycasts();
        }
    }
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        const voralind::Rect bounds = layout.ScreenBounds();
        // A clip with no size means that no mask applies yet, so an empty intersection cannot be
        // told by the clip alone. The culled flag carries it, and once set it stays set for the
        // whole subtree.
        if (clip.width > 0.0f || clip.height > 0.0f) {
            bool empty = false;
            clip = Intersect(clip, bounds, empty);
            culled = culled || empty;
        } else {
            clip = bounds;
            culled = culled || bounds.width <= 0.0f || bounds.height <= 0.0f;
        }
    }
    if (!culled) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->Enabled()) {
                _elements.push_back({Ref<Graphic>(g), layout, clip, alpha, raycasts && g->RaycastTarget(), canvasIndex});
            }
        }
    }
    for (const auto& child : object.Children()) {
        // Checking the child's own flag is enough, because inactive parents were already left out
        // on the way down.
        if (child->ActiveSelf()) {
            Walk(*child, RectTransform::ChildLayout(layout, *child), alpha, raycasts, clip, culled, canvasIndex);
        }
    }
}

std::vector<UIRaycastResult> UISystem::Raycast(Vector2 screen, const std::vector<Canvas*>& canvases, bool firstOnly)
{
    std::vector<UIRaycastResult> hits;
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        // The list is built once for all touches of a frame, and a handler run for an earlier
        // touch may have destroyed or disabled the graphic since. Alpha is not considered: a fully
        // transparent graphic can still be hit.
        if (!g || !it->raycastable || !g->IsActiveAndEnabled()) {
            continue;
        }
        if (it->clip.width > 0.0f && !it->clip.Contains(screen)) {
            continue;
        }
        if (!it->layout.ContainsScreenPoint(screen)) {
            continue;
        }
        hits.push_back({&g->GameObject(), g, canvases[it->canvasIndex]});
        if (firstOnly) {
            break;
        }
    }
    return hits;
}

std::vector<UIRaycastResult> UISystem::RaycastAll(Vector2 screen)
{
    const std::vector<Canvas*> canvases = SortedCanvases();
    BuildElements(canvases);
    return Raycast(screen, canvases, false);
}

void UISystem::ProcessPointers()
{
    _overUI.clear();
    InputState& input = _engine.Input();
    // With no touches but pointers still recorded the work goes on, so that the clean-up at the
    // end can drop them.
    if (input.TouchCount() == 0 && _pointers.empty()) {
        return;
    }
    const std::vector<Canvas*> canvases = SortedCanvases();
    BuildElements(canvases);
    const std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        const std::vector<UIRaycastResult> hits = Raycast(t.position, canvases, true);
        SceneObject* over = hits.empty() ? nullptr : hits.front().gameObject;

        PointerEventData data;
        data.pointerId = t.fingerId;
        data.position = t.position;
        data.delta = t.deltaPosition;
        data.pointerEnter = over;

        if (t.phase == TouchPhase::Began) {
            PointerState state;
            state.pressPosition = t.position;
            data.pressPosition = t.position;
            data.eligibleForClick = true;
            // A press on anything but the selected control clears the selection.
            SceneObject* selectable = FindHandler<Selectable>(over);
            // Done before OnPointerDown, so that a control which selects itself there is not
            // cleared again.
            if (selectable != _selected.Get()) {
                _selected = nullptr;
            }
            SceneObject* press = FindHandler<IPointerDownHandler>(over);
            if (press) {
                data.pointerPress = press;
                Execute<IPointerDownHandler>(press, data, &IPointerDownHandler::OnPointerDown);
            } else {
                // An object that handles only clicks is still remembered as pressed, or its click
                // could not be matched on release.
                press = FindHandler<IPointerClickHandler>(over);
            }
            state.press = press;
            // The drag target is looked up separately and may be another object, such as a
            // scrolling parent around a button.
            state.drag = FindHandler<IDragHandler>(over);
            state.eligibleForClick = true;
            _pointers[t.fingerId] = state;
        }

        auto found = _pointers.find(t.fingerId);
        if (found == _pointers.end()) {
            continue; // pressed before the interface existed
        }
        PointerState& state = found->second;
        // The event data is new for each touch and frame, so what lasts from press to release is
        // copied in from the stored state.
        data.pressPosition = state.pressPosition;
        data.pointerPress = state.press;
        data.pointerDrag = state.drag;
        data.dragging = state.dragging;
        data.eligibleForClick = state.eligibleForClick;

        const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (!lifted && t.phase != TouchPhase::Began) {
            // Measured from the press point rather than per frame, so slow movement adds up. With
            // a threshold of 10, going from (100, 100) to (106, 108) starts the drag, and the
            // first OnDrag can follow in the same frame.
            if (state.drag && !state.dragging && glm::length(t.position - state.pressPosition) >= _dragThreshold) {
                state.dragging = true;
                data.dragging = true;
                Execute<IBeginDragHandler>(state.drag.Get(), data, &IBeginDragHandler::OnBeginDrag);
                // A slider takes both press and drag, so its press is kept. Otherwise the press is
                // cleared after its OnPointerUp, which keeps the release below from sending a
                // second one.
                if (state.press.Get() != state.drag.Get()) {
                    // Dragging something else than what took the press releases that press.
                    Execute<IPointerUpHandler>(state.press.Get(), data, &IPointerUpHandler::OnPointerUp);
                    state.eligibleForClick = false;
                    state.press = nullptr;
                    data.eligibleForClick = false;
                    data.pointerPress = nullptr;
                }
            }
            if (state.dragging && t.phase == TouchPhase::Moved) {
                Execute<IDragHandler>(state.drag.Get(), data, &IDragHandler::OnDrag);
            }
        }

        // A finger that pressed a control keeps counting as over the interface after sliding off
        // it, until it lifts or the press is released.
        if (over || state.press || state.dragging) {
            _overUI.insert(t.fingerId);
            input.SetPointerOverUI(true);
        }

        if (lifted) {
            SceneObject* press = state.press.Get();
            Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
            // A click needs a real release, not a cancel, over the object that took the press.
            // Pressing one button and lifting over another gives the first its OnPointerUp and
            // neither a click.
            if (press && t.phase == TouchPhase::Ended && state.eligibleForClick &&
                FindHandler<IPointerClickHandler>(over) == press) {
                Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
            }
            if (state.dragging) {
                Execute<IEndDragHandler>(state.drag.Get(), data, &IEndDragHandler::OnEndDrag);
            }
            _pointers.erase(t.fingerId);
        }
    }
    // Fingers that vanished without a release (the host lost them) end quietly.
    std::erase_if(_pointers, [&touches](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == entry.first; });
    });
}

void UISystem::LayoutAndDraw(float deltaSeconds)
{
    for (size_t i = 0; i < _beforeLayout.size(); ++i) {
        _beforeLayout[i](deltaSeconds);
    }
    _lastQuadCount = 0;
    const std::vector<Canvas*> canvases = SortedCanvases();
    if (canvases.empty()) {
        _elements.clear();
        return;
    }
    // Built again rather than reused from the pointer step, since handlers and the steps above may
    // have changed the tree.
    BuildElements(canvases);
    Overlay& overlay = _engine.Overlay();
    size_t next = 0;
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        ScreenLayer& layer = overlay.AddScreenLayer(canvases[ci]->SortingOrder());
        // Elements of one canvas lie together in canvas order, so a single pass is enough. With
        // indices 0, 0, 2 the loop stops at the 2, canvas 1 gets no quads from it, and canvas 2
        // carries on from there.
        for (; next < _elements.size() && _elements[next].canvasIndex == ci; ++next) {
            const Element& e = _elements[next];
            const Graphic* g = e.graphic.Get();
            if (!g || e.alpha <= 0.0f) {
                continue;
            }
            GraphicDrawContext context{e.layout, e.alpha, e.clip};
            g->Populate(context, layer.quads);
        }
        _lastQuadCount += int(layer.quads.size());
    }
}

} // namespace voralind
