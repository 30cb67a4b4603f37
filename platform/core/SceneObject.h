// SceneObject: a node of the scene tree with a name, tag, layer, active flag, a
// Transform, owned children and owned components. Created through SceneObject::Create
// (or Engine::CreateObject) and destroyed through Destroy / DestroyImmediate.
//
// Active state: ActiveSelf is the object's own flag; ActiveInHierarchy also needs every
// ancestor active. Only objects active in the hierarchy run their components.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voralind {

class Engine;

// The lookups share two rules: a component marked _destroyed is not returned, and the searches
// through children or parents pass over objects inactive in the hierarchy unless includeInactive
// is set. GetComponent and GetComponents look at this object alone and ignore its active state.
class SceneObject : public Object {
public:
    // Creates an object in the current engine's scene, under parent when given.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);

    // Only stores the engine and the name. It enters the object in no owner list and sets no
    // parent, so OwnerList would not contain a node made this way until something adds it.
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;
    // The embedded Transform and the components point back at this object, so it must keep its
    // address. Deleting the copy operations also rules out implicit moves.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    // Activation
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* ParentObject() const { return _parent; }
    // In sibling order, inactive children included. The pointers are borrowed; the vector itself
    // changes on reparenting and reordering.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    bool IsPersistent() const; // lives in the root that survives scene loads
    Engine& GetEngine() const { return *_engine; }

    // Components
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    // Takes ownership and returns a borrowed pointer. Null input trips the assert, or returns null
    // where asserts are compiled out.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    // Unlike the GetComponent family, this list is not filtered for components marked _destroyed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Engine;
    friend class Transform;

    // Changes owner and activation but leaves the local pose alone; Transform::SetParent restores
    // the world pose afterwards when asked.
    void Reparent(SceneObject* newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void PropagateActivation(bool active);
    std::vector<std::unique_ptr<SceneObject>>& OwnerList();
    std::unique_ptr<SceneObject> DetachFromOwner();

    Engine* _engine;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Cached so that reads need no walk up the tree. SetActive and Reparent recompute it from
    // _activeSelf and the parent's value, and PropagateActivation carries a change down to the
    // children.
    bool _activeInHierarchy = true;
    bool _persistent = false; // roots only: in the survive-loads list
    // The Transform constructor only stores the address, so it can take *this while the object is
    // still being built.
    Transform _transform{*this};
    SceneObject* _parent = nullptr; // owner; null for roots
    // The order of this vector is the sibling order, and the searches through children follow it.
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Templates

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    // T cannot be deduced from the arguments, so this call picks the non-template overload, which
    // registers the component and activates it if the object is active. The cast holds because the
    // component was just made as a T.
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* SceneObject::GetComponent() const
{
    for (const auto& c : _components) {
        if (!c->_destroyed) {
            // dynamic_cast lets T be a base class or an interface too. The first match in order of
            // adding wins.
            if (T* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> result;
    for (const auto& c : _components) {
        if (!c->_destroyed) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                result.push_back(t);
            }
        }
    }
    return result;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    // The whole subtree can be cut here, since nothing below an inactive object is active in the
    // hierarchy.
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const auto& child : _children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> result;
    if (!includeInactive && !_activeInHierarchy) {
        return result;
    }
    // Own components come first, then each child's subtree in turn, so the first element is the
    // one GetComponentInChildren would return.
    for (T* t : GetComponents<T>()) {
        result.push_back(t);
    }
    for (const auto& child : _children) {
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(t);
        }
    }
    return result;
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const
{
    for (const SceneObject* o = this; o; o = o->_parent) {
        // An inactive object is skipped but the walk goes on: from a switched-off child of an
        // active parent, the search starts at the parent.
        if (includeInactive || o->_activeInHierarchy) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const
{
    // Defined here because it needs the full SceneObject type. _object is set by AddComponent
    // after construction, so a component's constructor must not call this.
    return _object->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return _object->GetComponentInParent<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _object->GetComponentInChildren<T>(includeInactive);
}

} // namespace voralind
