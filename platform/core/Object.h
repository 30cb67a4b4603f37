// Identity of engine objects (scene objects and components) and Ref<T>, the weak
// reference every cross-object link uses. A Ref reads null once its target has been
// destroyed (at the end of the frame of a Destroy, or at once for DestroyImmediate).
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace voralind {

class Object;

// Shared by an object and every Ref to it; the object clears it when it is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

// Base of SceneObject and Component. Not copyable as an identity: a copy is a new object.
class Object {
public:
    Object() : _handle(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { _handle->object = nullptr; }

    // The token Refs hold; reads null after destruction.
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }
    // True once Destroy has been called on this object or an owner (it still lives
    // until the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }

protected:
    friend class Engine;
    friend class SceneObject;
    void MarkDestroyPending() { _destroyPending = true; }
    void Invalidate() { _handle->object = nullptr; }

private:
    std::shared_ptr<ObjectHandle> _handle;
    bool _destroyPending = false;
};

// A weak reference to an object or component (or an interface one implements).
// Owned by whoever holds it; never keeps its target alive.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From any engine object that is (or implements) T.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* target)
    {
        if (target) {
            const Object* object = ToObject(target);
            if (object) {
                _handle = object->Handle();
                _target = target;
            }
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when there is none or it has been destroyed.
    T* Get() const { return (_handle && _handle->object) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <typename U>
    static const Object* ToObject(U* target)
    {
        if constexpr (std::is_base_of_v<Object, U>) {
            return static_cast<const Object*>(target);
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    std::shared_ptr<ObjectHandle> _handle;
    T* _target = nullptr;
};

} // namespace voralind
