/*
 * Forwards a component's queries and routine calls to its SceneObject and Engine, and turns
 * changes of the enabled flag into OnEnable and OnDisable.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace voralind {

Transform& Component::GetTransform() const { return _object->GetTransform(); }

const std::string& Component::Name() const { return _object->Name(); }

Engine& Component::GetEngine() const { return _object->GetEngine(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The flag is stored even while the object is inactive; ActivateComponent reads it later.
    if (!_object || !_object->ActiveInHierarchy() || _destroyed) {
        return;
    }
    Engine& engine = GetEngine();
    if (enabled) {
        engine.ActivateComponent(*this);
    } else if (_enableCalled) {
        // Cleared before the hook, so an OnDisable that enables the component again gets a fresh
        // OnEnable.
        _enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_destroyed && _object && _object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetEngine().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { GetEngine().StopRoutine(handle); }

void Component::StopAllRoutines() { GetEngine().StopRoutinesOf(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetEngine().IsRoutineRunning(handle); }

} // namespace voralind
