// Transform: an object's place in the hierarchy and its pose (position, rotation,
// scale) relative to its parent. Every SceneObject owns exactly one; it lives and dies
// with the object. World values are derived from the parent chain on every read.
#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace voralind {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GameObject() const { return *_object; }

    // Local pose
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = glm::normalize(q); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); } // degrees
    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = EulerToQuaternion(degrees); }

    // World pose
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); } // degrees
    void SetEulerAngles(Vector3 degrees) { SetRotation(EulerToQuaternion(degrees)); }
    Vector3 LossyScale() const; // product of the chain's scales (ignores shear)
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    // Axes in world space
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    void SetForward(Vector3 forward) { SetRotation(LookRotation(forward, Vector3(0, 1, 0))); }

    // Motion
    void LookAt(Vector3 worldTarget, Vector3 worldUp = {0, 1, 0});
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 delta, bool worldSpace = false);

    // Conversions
    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(Rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;

    // Hierarchy
    Transform* Parent() const;
    // Moves this object under parent (null: to the scene root). With worldPositionStays
    // the world pose is kept; otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const; // "a/b/c": direct children by name
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& Root();

private:
    SceneObject* _object;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
};

} // namespace voralind
