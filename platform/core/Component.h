// Component: behaviour attached to a SceneObject. The engine calls its hooks in this
// order (ARCHITECTURE.md, "One frame"):
//
//   Awake       once, when it is added to an active object or its object first becomes active
//   OnEnable    after Awake, and whenever it or its object is enabled again
//   Start       once, before its first Update (in the frame after it was enabled)
//   Update      every frame while enabled and its object is active
//   LateUpdate  every frame, after all Updates and routines
//   OnDisable   when it or its object is disabled, and before OnDestroy
//   OnDestroy   once, when it is destroyed (if Awake ran)
//   OnApplicationPause / OnApplicationQuit  from the host
//
// Ownership: the SceneObject owns its components; hold other objects' components
// through Ref<T>. Routines belong to the component that starts them and stop when it
// is destroyed or its object is deactivated (not when it is merely disabled).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace voralind {

class Engine;
class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GameObject() const { return *_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    // Components of this object and its relatives (see SceneObject).
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines
    // Runs routine at once up to its first wait, then resumes it each frame its wait is
    // over. Returns an invalid handle (and warns) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // A copy of this component for a copied object; null when the type cannot be copied
    // (override with `return std::make_unique<T>(*this);` where a plain copy is right).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    Component(const Component&) = default; // a copy is a new identity (see Object)

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* _object = nullptr; // set by SceneObject::AddComponent, never null after
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroyed = false;    // OnDestroy ran (or is running)
};

} // namespace voralind
