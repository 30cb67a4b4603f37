// Engine: the running world. Owns the scene tree (the loaded scene and the roots that
// survive loads), the component lists, the routine scheduler, input, time and the
// scene registry, and steps one frame in Tick(). Hosts and tests create one engine;
// while it lives it is Engine::Current(), which the static facades (Time, Input,
// SceneManager, Find...) read.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Overlay.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace voralind {

using SceneBuilder = std::function<void(Engine&)>;

// Phases that platform subsystems hook into (the numbers of "One frame").
enum class FramePhase : int32_t { AfterInput = 1, Animate = 6, Render = 7 };

class Engine {
public:
    Engine();
    ~Engine(); // destroys every object (OnDisable, OnDestroy) and stops every routine
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // The frame
    // Steps one frame of deltaSeconds game time (before the time scale).
    void Tick(float deltaSeconds);
    int64_t FrameCount() const { return _frameCount; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    InputState& Input() { return _input; }
    // Screen quads and billboards of this frame, for the renderer (see Overlay).
    voralind::Overlay& Overlay() { return _overlay; }

    // Hooks for platform subsystems: called every frame in their phase, in the order
    // added, with the frame's scaled delta time. A hook added while hooks run is first
    // called next frame; one removed while they run is not called again.
    uint32_t AddFrameHook(FramePhase phase, std::function<void(float)> hook);
    void RemoveFrameHook(uint32_t id);

    // Scenes
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    // Requests a load; it takes effect at the end of the frame (step 9).
    void LoadScene(int index);
    // Loads at once (hosts at start-up, tests).
    void LoadSceneNow(int index);
    int ActiveSceneIndex() const { return _activeScene; }
    const std::string& ActiveSceneName() const;
    bool IsSceneLoadPending() const { return _pendingScene.has_value(); }
    Event<int> SceneLoaded; // after a scene's builder ran, with its index

    // Objects
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // While at least one deferral is open, components added to active objects wait:
    // their Awake and OnEnable run when the last deferral closes, in the order they
    // were added. Scene builders and template instantiation run inside one, so that
    // authored values are set before any Awake (see DeferActivation).
    void BeginDeferredActivation() { ++_deferDepth; }
    void EndDeferredActivation();
    bool IsActivationDeferred() const { return _deferDepth > 0; }
    // Moves a root object (or the root of the given object) into the survive-loads root.
    void DontDestroyOnLoad(SceneObject& object);
    // Queues destruction for the end of the frame (step 8).
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys at once (its OnDisable and OnDestroy run inside the call).
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    const std::vector<std::unique_ptr<SceneObject>>& SceneRoots() const { return _sceneRoots; }
    const std::vector<std::unique_ptr<SceneObject>>& PersistentRoots() const { return _persistentRoots; }
    // Every live component in creation order (null entries are destroyed ones not yet compacted).
    const std::vector<Component*>& AllComponents() const { return _components; }

    // Application events from the host.
    // The phone's lifecycle: sent to the background, the touches in progress are
    // cancelled and every component hears OnApplicationPause(true) (it saves what it
    // must: the process may be killed there without a quit); frames stop ticking until
    // it comes back, when OnApplicationPause(false) follows. Repeats are ignored.
    void EnterBackground();
    void EnterForeground();
    bool IsInBackground() const { return _inBackground; }
    void Pause(bool paused);
    void Quit();
    bool IsQuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // Routines (used by Component and the awaitables).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    int RoutineCount() const;

private:
    friend class SceneObject;
    friend class Component;

    struct RoutineEntry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct FrameHook {
        uint32_t id;   // 0 once removed while hooks ran; erased when they are done
        FramePhase phase;
        std::function<void(float)> hook;
    };

    // Lifecycle plumbing for SceneObject and Component
    void RegisterComponent(Component& component);
    void ActivateComponent(Component& component);   // Awake once, then OnEnable
    void DeactivateComponent(Component& component); // OnDisable, routines stop
    void QueueStart(Component& component) { _startQueue.push_back(Ref<Component>(&component)); }
    void RunDestroyCallbacks(Component& component); // OnDisable, OnDestroy, invalidate
    void DestroySubtreeCallbacks(SceneObject& object);
    void MarkSubtreePending(SceneObject& object);
    void FinishRoutine(RoutineEntry& entry);

    // Frame steps
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeRoutines();
    void ResumeEntry(RoutineEntry& entry);
    bool IsWaitOver(const RoutineWait& wait) const;
    void ResumeWaitersOf(uint64_t finishedId);
    void FlushDestroyed();
    void RunHooks(FramePhase phase);
    void DestroyAllSceneObjects(bool includePersistent);
    void EraseFinishedRoutines();

    InputState _input;
    voralind::Overlay _overlay;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    int64_t _frameCount = 0;

    std::vector<std::unique_ptr<SceneObject>> _sceneRoots;
    std::vector<std::unique_ptr<SceneObject>> _persistentRoots;
    std::vector<Component*> _components;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    bool _hasTombstones = false;
    int _deferDepth = 0;
    std::vector<Ref<Component>> _deferredActivation;

    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    uint64_t _lastRoutineId = 0;

    // Held by pointer so a hook that adds another (which may grow the list) keeps
    // running from where it lives.
    std::vector<std::unique_ptr<FrameHook>> _hooks;
    uint32_t _lastHookId = 0;
    int _hookDepth = 0; // > 0 while RunHooks walks _hooks: removals only mark

    std::map<int, SceneEntry> _sceneRegistry;
    int _activeScene = -1;
    std::optional<int> _pendingScene;
    bool _quitRequested = false;
    bool _inBackground = false;
};

// Opens an activation deferral for its lifetime (see Engine::BeginDeferredActivation).
class DeferActivation {
public:
    explicit DeferActivation(Engine& engine) : _engine(engine) { _engine.BeginDeferredActivation(); }
    ~DeferActivation() { _engine.EndDeferredActivation(); }
    DeferActivation(const DeferActivation&) = delete;
    DeferActivation& operator=(const DeferActivation&) = delete;

private:
    Engine& _engine;
};

// Scene queries over the current engine (active objects only unless asked).
template <typename T>
T* FindObjectOfType(bool includeInactive = false)
{
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    for (Component* c : engine->AllComponents()) {
        if (c && !c->IsDestroyPending() && (includeInactive || c->GameObject().ActiveInHierarchy())) {
            if (T* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> result;
    if (Engine* engine = Engine::Current()) {
        for (Component* c : engine->AllComponents()) {
            if (c && !c->IsDestroyPending() && (includeInactive || c->GameObject().ActiveInHierarchy())) {
                if (T* t = dynamic_cast<T*>(c)) {
                    result.push_back(t);
                }
            }
        }
    }
    return result;
}

// The first active object with this tag, or null.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
// The first active object with this name, or null.
SceneObject* FindObjectByName(std::string_view name);

void Destroy(SceneObject* object);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* object);

// Scene loading through the current engine.
namespace SceneManager {
void LoadScene(int index);
int ActiveSceneIndex();
} // namespace SceneManager

} // namespace voralind
