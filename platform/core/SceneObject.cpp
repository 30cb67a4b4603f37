/*
 * Builds and edits the scene tree. An object owns its children and components through unique_ptr,
 * while the link to its parent is a plain pointer; roots are owned by one of two lists in the
 * engine. Moving an object therefore means taking its unique_ptr out of one owner list and pushing
 * it onto another. Adding a component, switching the active flag and reparenting call the engine's
 * activation functions when the effective state asks for it, and those may run hooks that change
 * the tree again.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace voralind {

SceneObject* SceneObject::Create(std::string name, Transform* parent)
{
    Engine* engine = Engine::Current();
    assert(engine && "SceneObject::Create needs a running engine");
    if (!engine) {
        return nullptr;
    }
    return engine->CreateObject(std::move(name), parent);
}

SceneObject::SceneObject(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

SceneObject::~SceneObject()
{
    // Children go first so that none outlives its parent's transform.
    _children.clear();
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // drop the components before the children.
    _components.clear();
}

bool SceneObject::IsPersistent() const
{
    // Only the root's flag counts: Reparent clears it on an object that gains a parent.
    const SceneObject* root = this;
    while (root->_parent) {
        root = root->_parent;
    }
    return root->_persistent;
}

void SceneObject::SetLayerRecursively(int layer)
{
    _layer = layer;
    for (auto& child : _children) {
        child->SetLayerRecursively(layer);
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    assert(component);
    if (!component) {
        return nullptr;
    }
    Component* c = component.get();
    // Component::GetComponent goes through _object, so the owner must be set before the engine
    // calls below.
    c->_object = this;
    _components.push_back(std::move(component));
    _engine->RegisterComponent(*c);
    // On an inactive object the component is only registered; PropagateActivation activates it
    // once the object becomes active.
    if (_activeInHierarchy) {
        _engine->ActivateComponent(*c);
    }
    return c;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    // Switching on a child of an inactive parent gives true && false, which equals its current
    // hierarchy state, so only the flag changes and nothing is activated.
    const bool parentActive = !_parent || _parent->_activeInHierarchy;
    const bool nowActive = active && parentActive;
    if (nowActive != _activeInHierarchy) {
        PropagateActivation(nowActive);
    }
}

void SceneObject::PropagateActivation(bool active)
{
    // Written before the loops, so a SetActive called from a hook compares against the new state.
    _activeInHierarchy = active;
    // Parents before children; indices, because hooks may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_activeInHierarchy != active) {
            return; // a hook changed this object's state again; that call finished the job
        }
        Component& c = *_components[i];
        if (active) {
            _engine->ActivateComponent(c);
        } else {
            _engine->DeactivateComponent(c);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        SceneObject& child = *_children[i];
        // A child with its own flag off stays inactive whichever way the parent goes, so its
        // subtree is skipped.
        if (child._activeSelf && child._activeInHierarchy != active) {
            child.PropagateActivation(active);
        }
    }
}

// The list is chosen from _parent and _persistent, so neither may change before the object has
// left its old list.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::OwnerList()
{
    if (_parent) {
        return _parent->_children;
    }
    return _persistent ? _engine->_persistentRoots : _engine->_sceneRoots;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner()
{
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    if (it == list.end()) {
        return nullptr;
    }
    // Moved out before the erase; erasing a slot that still held the pointer would delete this
    // object and its subtree.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void SceneObject::Reparent(SceneObject* newParent)
{
    if (newParent == _parent) {
        return;
    }
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    for (SceneObject* p = newParent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("core", Concat("Cannot make \"", _name, "\" a child of its own descendant"));
            return;
        }
    }
    // Read before the move, while the old root can still be reached. A child lifted out of a
    // persistent tree thus becomes a persistent root.
    const bool persistent = IsPersistent();
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) {
        return;
    }
    _parent = newParent;
    if (newParent) {
        _persistent = false;
        newParent->_children.push_back(std::move(self));
    } else {
        _persistent = persistent;
        (persistent ? _engine->_persistentRoots : _engine->_sceneRoots).push_back(std::move(self));
    }
    const bool nowActive = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (nowActive != _activeInHierarchy) {
        PropagateActivation(nowActive);
    }
}

int SceneObject::SiblingIndex() const
{
    const auto& list = const_cast<SceneObject*>(this)->OwnerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return int(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index)
{
    auto& list = OwnerList();
    const int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    // The index is the final position. With A, B, C, moving A to 2 leaves B, C after the erase,
    // and inserting at 2 gives B, C, A. The upper bound of size - 1 is then exactly the end of the
    // shortened list.
    index = std::clamp(index, 0, int(list.size()) - 1);
    std::unique_ptr<SceneObject> self = std::move(list[size_t(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

} // namespace voralind
