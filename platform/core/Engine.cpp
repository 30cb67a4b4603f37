/*
 * Runs the world frame by frame: Tick advances the clocks, then drives hooks, component callbacks,
 * routines, destruction and scene loads in a fixed order. Components pass through
 * ActivateComponent into the start queue, and RunStarts makes them eligible for RunUpdates.
 * Routines are coroutines held in _routines; an await leaves a wait in the promise, which
 * IsWaitOver tests on a later pass. Callbacks can change these lists while they are walked, so the
 * code swaps queues out, walks by index and leaves null or finished entries to be erased after the
 * walk.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace voralind {
namespace {
Engine* g_current = nullptr;
} // namespace

Engine::Engine()
{
    assert(!g_current && "only one engine at a time");
    g_current = this;
}

Engine::~Engine()
{
    // Coroutine frames go before the objects, so destructors of their locals run while the owning
    // components still exist.
    for (auto& entry : _routines) {
        if (entry->handle) {
            entry->handle.destroy();
            entry->handle = {};
        }
        entry->finished = true;
    }
    _routines.clear();
    DestroyAllSceneObjects(true);
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine* Engine::Current() { return g_current; }

// The frame

void Engine::Tick(float deltaSeconds)
{
    // The order is ARCHITECTURE.md's "One frame"; keep this list and that one the same.
    _unscaledDeltaTime = deltaSeconds;
    // At scale 0.5 a 0.02 s step adds 0.01 to _time and 0.02 to _unscaledTime. At scale 0 updates
    // still run, with a delta of 0, and scaled waits stand still.
    _deltaTime = deltaSeconds * _timeScale;
    _time += _deltaTime;
    _unscaledTime += deltaSeconds;
    ++_frameCount;

    // 1. Input collected by the host since the last frame (the interface takes it first)
    _input.BeginFrame();
    RunHooks(FramePhase::AfterInput);
    // 2. Start components enabled since the last frame
    RunStarts();
    // 3. Update active components in creation order
    RunUpdates(false);
    // 4. Resume routines whose wait is over (started this frame and waiting a frame: next frame)
    ResumeRoutines();
    // 5. LateUpdate
    RunUpdates(true);
    // 6. Animation state machines, timelines, particles, tweens
    RunHooks(FramePhase::Animate);
    // 7. Render (the overlay filled this frame is drawn and dropped)
    RunHooks(FramePhase::Render);
    _overlay.Clear();
    // 8. Destroy objects queued this frame (last: others may still refer to them)
    FlushDestroyed();
    // 9. Load a requested scene
    if (_pendingScene) {
        const int index = *_pendingScene;
        // Cleared before the load, so a LoadScene call made by the builder or a SceneLoaded
        // listener stays pending for the next frame.
        _pendingScene.reset();
        LoadSceneNow(index);
    }
}

uint32_t Engine::AddFrameHook(FramePhase phase, std::function<void(float)> hook)
{
    // Ids start at 1, which leaves 0 free as the mark for a removed hook.
    _hooks.push_back(std::make_unique<FrameHook>(FrameHook{++_lastHookId, phase, std::move(hook)}));
    return _lastHookId;
}

void Engine::RemoveFrameHook(uint32_t id)
{
    if (id == 0) {
        return;
    }
    if (_hookDepth > 0) {
        for (auto& h : _hooks) {
            if (h->id == id) {
                h->id = 0;
            }
        }
        return;
    }
    std::erase_if(_hooks, [id](const auto& h) { return h->id == id; });
}

void Engine::RunHooks(FramePhase phase)
{
    // Only the hooks there at the start run; the list may grow or get marks meanwhile.
    const size_t count = _hooks.size();
    // A depth rather than a flag: if a hook leads to another RunHooks, the inner walk must not
    // erase entries the outer one still indexes.
    ++_hookDepth;
    for (size_t i = 0; i < count; ++i) {
        FrameHook& h = *_hooks[i];
        if (h.id != 0 && h.phase == phase) {
            h.hook(_deltaTime);
        }
    }
    if (--_hookDepth == 0) {
        std::erase_if(_hooks, [](const auto& h) { return h->id == 0; });
    }
}

void Engine::RunStarts()
{
    // Swapped out so that a component enabled during a Start lands in the new queue and starts
    // next frame. One that is disabled by now is dropped; enabling it again queues it again. A
    // component queued twice is started once, because _started is set before the call.
    std::vector<Ref<Component>> queue;
    queue.swap(_startQueue);
    for (const Ref<Component>& ref : queue) {
        Component* c = ref.Get();
        if (c && !c->_started && c->_enabled && !c->_destroyed && c->_object->ActiveInHierarchy()) {
            c->_started = true;
            c->Start();
        }
    }
}

// Walks by index because a callback may add components and make the vector reallocate. Destroyed
// ones turn into null instead of being erased, so the positions of the rest hold during the walk.
void Engine::RunUpdates(bool late)
{
    // Components added during the loop have not started and are skipped by the test below.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enabled && !c->_destroyed && c->_object->ActiveInHierarchy()) {
            if (late) {
                c->LateUpdate();
            } else {
                c->Update();
            }
        }
    }
}

// Components and their lifecycle

void Engine::RegisterComponent(Component& component) { _components.push_back(&component); }

// Only the outermost close activates: with two deferrals open, the first close takes the depth
// from 2 to 1 and returns, the second reaches 0 and runs the list. The depth is then already 0, so
// components added by an Awake activate at once.
void Engine::EndDeferredActivation()
{
    assert(_deferDepth > 0);
    if (_deferDepth == 0 || --_deferDepth > 0) {
        return;
    }
    std::vector<Ref<Component>> pending;
    pending.swap(_deferredActivation);
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.Get();
        if (c && c->_object->ActiveInHierarchy()) {
            ActivateComponent(*c);
        }
    }
}

// Brings a component as far as its state allows: Awake once, even if it is disabled, then OnEnable
// and a place in the start queue if it is enabled. Safe to repeat, since _awoken, _enableCalled
// and _started record what has already run.
void Engine::ActivateComponent(Component& c)
{
    if (c._destroyed) {
        return;
    }
    if (_deferDepth > 0) {
        _deferredActivation.push_back(Ref<Component>(&c));
        return;
    }
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // Awake may have destroyed the component or deactivated its object, so both are tested again
    // before OnEnable.
    if (c._destroyed || !c._object->ActiveInHierarchy()) {
        return;
    }
    if (c._enabled && !c._enableCalled) {
        // Set before the hook, so activating the component again from inside OnEnable doesn't call
        // it twice.
        c._enableCalled = true;
        c.OnEnable();
    }
    if (c._enabled && !c._started && !c._destroyed) {
        QueueStart(c);
    }
}

void Engine::DeactivateComponent(Component& c)
{
    if (c._enableCalled) {
        c._enableCalled = false;
        c.OnDisable();
    }
    // Unlike SetEnabled(false), which leaves routines running, deactivation ends them.
    StopRoutinesOf(c);
}

void Engine::RunDestroyCallbacks(Component& c)
{
    if (c._destroyed) {
        return;
    }
    if (c._enableCalled) {
        c._enableCalled = false;
        c.OnDisable();
    }
    StopRoutinesOf(c);
    // Set before OnDestroy: from here SetEnabled and ActivateComponent run no more hooks, and a
    // nested call of this method returns at the top.
    c._destroyed = true;
    if (c._awoken) {
        c.OnDestroy();
    }
    StopRoutinesOf(c); // OnDestroy may have started one
    c.Invalidate();
    auto it = std::find(_components.begin(), _components.end(), &c);
    if (it != _components.end()) {
        *it = nullptr;
        _hasTombstones = true;
    }
}

// Runs callbacks from the top down: an object's own components first, then its children. Nothing
// is freed here, so callbacks can still reach the rest of the subtree. The loops use indexes
// because a callback may add components or children.
void Engine::DestroySubtreeCallbacks(SceneObject& object)
{
    object.MarkDestroyPending();
    for (size_t i = 0; i < object._components.size(); ++i) {
        RunDestroyCallbacks(*object._components[i]);
    }
    for (size_t i = 0; i < object._children.size(); ++i) {
        DestroySubtreeCallbacks(*object._children[i]);
    }
    object.Invalidate();
}

// Objects

SceneObject* Engine::CreateObject(std::string name, Transform* parent)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        SceneObject& p = parent->GameObject();
        raw->_parent = &p;
        // A child created under an inactive parent starts out inactive.
        raw->_activeInHierarchy = p.ActiveInHierarchy();
        p._children.push_back(std::move(object));
    } else {
        _sceneRoots.push_back(std::move(object));
    }
    return raw;
}

void Engine::DontDestroyOnLoad(SceneObject& object)
{
    SceneObject* root = &object;
    while (root->_parent) {
        root = root->_parent;
    }
    if (root->_persistent) {
        return;
    }
    auto it = std::find_if(_sceneRoots.begin(), _sceneRoots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == _sceneRoots.end()) {
        return;
    }
    root->_persistent = true;
    // Moving the pointer leaves the object at its address, so pointers to it stay good; the erase
    // then removes just the emptied slot.
    _persistentRoots.push_back(std::move(*it));
    _sceneRoots.erase(it);
}

// The mark takes effect at once: scene queries skip the subtree from now on. RunUpdates doesn't
// test it, so the mark alone doesn't stop updates before the flush.
void Engine::MarkSubtreePending(SceneObject& object)
{
    object.MarkDestroyPending();
    for (const auto& c : object._components) {
        c->MarkDestroyPending();
    }
    for (const auto& child : object._children) {
        MarkSubtreePending(*child);
    }
}

void Engine::Destroy(SceneObject* object)
{
    if (!object || !object->Handle()->object) {
        return;
    }
    MarkSubtreePending(*object);
    _destroyObjects.push_back(Ref<SceneObject>(object));
}

void Engine::Destroy(Component* component)
{
    if (!component || !component->Handle()->object) {
        return;
    }
    component->MarkDestroyPending();
    _destroyComponents.push_back(Ref<Component>(component));
}

void Engine::DestroyImmediate(SceneObject* object)
{
    if (!object || !object->Handle()->object) {
        return;
    }
    // Callbacks run while the object still hangs in the tree; only then is it detached from its
    // owner and freed with its children.
    DestroySubtreeCallbacks(*object);
    std::unique_ptr<SceneObject> owned = object->DetachFromOwner();
    owned.reset();
}

void Engine::DestroyImmediate(Component* component)
{
    if (!component || !component->Handle()->object) {
        return;
    }
    SceneObject& owner = component->GameObject();
    RunDestroyCallbacks(*component);
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Engine::FlushDestroyed()
{
    // OnDestroy may queue more; they go in the same flush.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Each queue is swapped out because callbacks may push to it during the loop. A Ref whose
        // target went earlier in the flush, say with its parent, gives null, which
        // DestroyImmediate ignores.
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& ref : components) {
            DestroyImmediate(ref.Get());
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_destroyObjects);
        for (const Ref<SceneObject>& ref : objects) {
            DestroyImmediate(ref.Get());
        }
    }
    // Compaction waits until here because RunUpdates, which relies on stable indexes, is finished
    // for this frame.
    if (_hasTombstones) {
        std::erase(_components, nullptr);
        _hasTombstones = false;
    }
}

void Engine::DestroyAllSceneObjects(bool includePersistent)
{
    // The list is read afresh on each pass, so a root created by an OnDestroy is destroyed too.
    while (!_sceneRoots.empty()) {
        DestroyImmediate(_sceneRoots.back().get());
    }
    while (includePersistent && !_persistentRoots.empty()) {
        DestroyImmediate(_persistentRoots.back().get());
    }
    _destroyObjects.clear();
    _destroyComponents.clear();
    std::erase(_components, nullptr);
    _hasTombstones = false;
    // Drops entries whose component is gone; surviving components, such as those on persistent
    // roots, still get their Start.
    std::erase_if(_startQueue, [](const Ref<Component>& r) { return !r; });
}

// Scenes

void Engine::RegisterScene(int index, std::string name, SceneBuilder builder)
{
    _sceneRegistry[index] = {std::move(name), std::move(builder)};
}

// Several requests in one frame keep only the last index.
void Engine::LoadScene(int index) { _pendingScene = index; }

void Engine::LoadSceneNow(int index)
{
    auto it = _sceneRegistry.find(index);
    // Checked before anything is destroyed, so an unknown index leaves the current scene as it
    // was.
    if (it == _sceneRegistry.end()) {
        Log::Error("core", Concat("Scene ", index, " is not registered"));
        return;
    }
    DestroyAllSceneObjects(false);
    _activeScene = index;
    {
        // The inner scope closes the deferral before SceneLoaded fires. Unless an outer deferral
        // is open, listeners therefore find the active components awake and enabled, while Start
        // waits for the next RunStarts.
        DeferActivation defer(*this);
        it->second.builder(*this);
    }
    SceneLoaded.Invoke(index);
}

const std::string& Engine::ActiveSceneName() const
{
    static const std::string none;
    auto it = _sceneRegistry.find(_activeScene);
    return it == _sceneRegistry.end() ? none : it->second.name;
}

// Application events

void Engine::EnterBackground()
{
    if (_inBackground) {
        return;
    }
    // Set before Pause, so a repeated call from an OnApplicationPause hook is ignored.
    _inBackground = true;
    Log::Message("core", "Sent to the background: paused");
    Input().CancelHeldPointers();
    Pause(true);
}

void Engine::EnterForeground()
{
    if (!_inBackground) {
        return;
    }
    _inBackground = false;
    Log::Message("core", "Back in the foreground: running");
    Pause(false);
}

void Engine::Pause(bool paused)
{
    const std::vector<Component*> snapshot = _components;
    for (Component* c : snapshot) {
        if (c && c->_awoken && !c->_destroyed) {
            c->OnApplicationPause(paused);
        }
    }
}

void Engine::Quit()
{
    const std::vector<Component*> snapshot = _components;
    for (Component* c : snapshot) {
        if (c && c->_awoken && !c->_destroyed) {
            c->OnApplicationQuit();
        }
    }
    _quitRequested = true;
}

// Routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine)
{
    if (!routine.IsValid()) {
        return {};
    }
    if (owner._destroyed || !owner._object->ActiveInHierarchy()) {
        Log::Warning("core", Concat("Routine couldn't be started because the game object '", owner.Name(),
                                    "' is inactive"));
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++_lastRoutineId;
    entry->owner = &owner;
    // The engine takes over the coroutine frame and destroys it in FinishRoutine. Engine and owner
    // must be set before the first resume, because the awaitables read them from the promise.
    entry->handle = routine.Release();
    entry->handle.promise().engine = this;
    entry->handle.promise().owner = &owner;
    RoutineEntry* raw = entry.get();
    _routines.push_back(std::move(entry));
    ResumeEntry(*raw);
    // The routine may already have ended in its first leg; the id is still returned, and
    // IsRoutineRunning then answers false.
    return {raw->id};
}

void Engine::ResumeEntry(RoutineEntry& entry)
{
    // Destroying a coroutine while it executes is undefined behaviour. While running is set, a
    // stop therefore only leaves a request, which is honoured below once the coroutine has
    // suspended or ended.
    entry.running = true;
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done() || entry.stopRequested) {
        FinishRoutine(entry);
    }
}

// Ends a routine that has completed or been stopped, and wakes those waiting for it. An exception
// is logged and goes no further, so a routine awaiting a failed one carries on as if it had
// succeeded.
void Engine::FinishRoutine(RoutineEntry& entry)
{
    if (entry.finished) {
        return;
    }
    // Set before the frame is destroyed, so a stop issued by a local's destructor passes over this
    // entry.
    entry.finished = true;
    if (entry.handle) {
        if (entry.handle.done() && entry.handle.promise().exception) {
            try {
                std::rethrow_exception(entry.handle.promise().exception);
            } catch (const std::exception& e) {
                Log::Error("core", Concat("Routine of '", entry.owner->Name(), "' failed: ", e.what()));
            } catch (...) {
                Log::Error("core", Concat("Routine of '", entry.owner->Name(), "' failed"));
            }
        }
        entry.handle.destroy();
        entry.handle = {};
    }
    ResumeWaitersOf(entry.id);
}

bool Engine::IsWaitOver(const RoutineWait& wait) const
{
    switch (wait.kind) {
    case RoutineWaitKind::None: return true;
    // A routine that suspends in frame 10 stores 10: the pass of that same frame finds 10 > 10
    // false, and frame 11 resumes it.
    case RoutineWaitKind::NextFrame: return _frameCount > wait.frame;
    case RoutineWaitKind::Seconds:
        // The tolerance absorbs float steps summing to just under the target (0.1 + 0.1 + 0.1).
        return (wait.unscaled ? _unscaledTime : _time) + 1e-6 >= wait.until;
    case RoutineWaitKind::Until: return wait.predicate && wait.predicate();
    case RoutineWaitKind::Routine: return !IsRoutineRunning({wait.routine});
    }
    return true;
}

void Engine::ResumeRoutines()
{
    const size_t count = _routines.size(); // routines started during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Entries live on the heap, so this reference survives _routines growing when the resumed
        // routine starts others.
        RoutineEntry& entry = *_routines[i];
        if (!entry.finished && !entry.running && IsWaitOver(entry.handle.promise().wait)) {
            ResumeEntry(entry);
        }
    }
    EraseFinishedRoutines();
}

// Wakes waiters inside the call that ended the routine: if a child ends in frame 12, its parent
// goes on in frame 12. A parent that ends in turn wakes its own waiters through FinishRoutine, so
// a chain unwinds in one go.
void Engine::ResumeWaitersOf(uint64_t finishedId)
{
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& entry = *_routines[i];
        if (!entry.finished && !entry.running && entry.handle.promise().wait.kind == RoutineWaitKind::Routine &&
            entry.handle.promise().wait.routine == finishedId) {
            ResumeEntry(entry);
        }
    }
}

void Engine::EraseFinishedRoutines()
{
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; });
}

void Engine::StopRoutine(RoutineHandle handle)
{
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& entry = *_routines[i];
        if (entry.id == handle.id && !entry.finished) {
            if (entry.running) {
                entry.stopRequested = true; // destroyed when it next suspends
            } else {
                // Stopping counts as ending, so routines that wait for this one are resumed before
                // the call returns.
                FinishRoutine(entry);
            }
            return;
        }
    }
}

// A routine awaiting a child it started stands before that child in the list, so it is finished
// first and the child's end does not resume it.
void Engine::StopRoutinesOf(const Component& owner)
{
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& entry = *_routines[i];
        if (entry.owner == &owner && !entry.finished) {
            if (entry.running) {
                entry.stopRequested = true;
            } else {
                FinishRoutine(entry);
            }
        }
    }
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const
{
    for (const auto& entry : _routines) {
        if (entry->id == handle.id) {
            // A routine asked to stop counts as over even if it has yet to suspend. Ids that were
            // erased or never given out fall through to false.
            return !entry->finished && !entry->stopRequested;
        }
    }
    return false;
}

int Engine::RoutineCount() const
{
    return int(std::count_if(_routines.begin(), _routines.end(),
                             [](const auto& e) { return !e->finished && !e->stopRequested; }));
}

// Awaitables

bool Routine::await_suspend(Handle awaiting)
{
    Engine* engine = awaiting.promise().engine;
    Component* owner = awaiting.promise().owner;
    // The child becomes a separate entry with the same owner and runs its first leg inside this
    // call. The parent is still marked running then, so ResumeWaitersOf would skip it; a child
    // that has already ended, or was refused, must be caught by the test below.
    const RoutineHandle child = engine->StartRoutine(*owner, std::move(*this));
    if (!engine->IsRoutineRunning(child)) {
        return false; // ended at once: carry on without suspending
    }
    awaiting.promise().wait = {.kind = RoutineWaitKind::Routine, .routine = child.id};
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const
{
    h.promise().wait = {.kind = RoutineWaitKind::NextFrame, .frame = h.promise().engine->FrameCount()};
}

void WaitSeconds::await_suspend(Routine::Handle h) const
{
    const Engine* engine = h.promise().engine;
    const double now = unscaled ? engine->UnscaledTime() : engine->Time();
    // The target is a point on the chosen clock: 0.5 s from time 2.0 ends at the first pass at or
    // after 2.5.
    h.promise().wait = {.kind = RoutineWaitKind::Seconds, .until = now + double(seconds), .unscaled = unscaled};
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    h.promise().wait = {.kind = RoutineWaitKind::Until, .predicate = predicate};
}

void WaitWhile::await_suspend(Routine::Handle h) const
{
    auto p = predicate;
    // Stored as an Until wait with the condition negated, so IsWaitOver needs no separate case:
    // the wait ends on the first pass where p() is false.
    h.promise().wait = {.kind = RoutineWaitKind::Until, .predicate = [p] { return !p(); }};
}

bool WaitRoutine::await_ready() const
{
    const Engine* engine = Engine::Current();
    // With no engine, or a routine that is already over, the caller carries on without suspending.
    return !engine || !engine->IsRoutineRunning(routine);
}

void WaitRoutine::await_suspend(Routine::Handle h) const
{
    h.promise().wait = {.kind = RoutineWaitKind::Routine, .routine = routine.id};
}

// Facades

SceneObject* FindWithTag(std::string_view tag)
{
    // Scene roots are searched before persistent ones, so a match in the loaded scene wins.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

namespace {
// Visits parents before children and siblings in order, using its own stack. Children are pushed
// in reverse so that the first is popped first: A with children B and C, and D under B, gives A,
// B, D, C. An inactive or pending object cuts off its whole subtree.
template <typename Visit>
void VisitActive(const std::vector<std::unique_ptr<SceneObject>>& roots, Visit&& visit)
{
    for (const auto& root : roots) {
        std::vector<SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy() || o->IsDestroyPending()) {
                continue;
            }
            visit(*o);
            for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) {
                stack.push_back(it->get());
            }
        }
    }
}
} // namespace

std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<SceneObject*> result;
    if (Engine* engine = Engine::Current()) {
        auto visit = [&](SceneObject& o) {
            if (o.CompareTag(tag)) {
                result.push_back(&o);
            }
        };
        VisitActive(engine->SceneRoots(), visit);
        VisitActive(engine->PersistentRoots(), visit);
    }
    return result;
}

SceneObject* FindObjectByName(std::string_view name)
{
    SceneObject* found = nullptr;
    if (Engine* engine = Engine::Current()) {
        auto visit = [&](SceneObject& o) {
            // The walk can't be cut short, so later matches are ignored to keep the first.
            if (!found && o.Name() == name) {
                found = &o;
            }
        };
        VisitActive(engine->SceneRoots(), visit);
        VisitActive(engine->PersistentRoots(), visit);
    }
    return found;
}

// Goes through the object's own engine, whereas the searches above use the current one.
void Destroy(SceneObject* object)
{
    if (object) {
        object->GetEngine().Destroy(object);
    }
}

void Destroy(Component* component)
{
    if (component) {
        component->GetEngine().Destroy(component);
    }
}

void DestroyImmediate(SceneObject* object)
{
    if (object) {
        object->GetEngine().DestroyImmediate(object);
    }
}

void SceneManager::LoadScene(int index)
{
    if (Engine* engine = Engine::Current()) {
        engine->LoadScene(index);
    }
}

int SceneManager::ActiveSceneIndex()
{
    const Engine* engine = Engine::Current();
    // Gives -1 without an engine, the same value an engine holds before its first scene load.
    return engine ? engine->ActiveSceneIndex() : -1;
}

} // namespace voralind
