/*
 * Derives world poses by walking up the parent chain on each call. Nothing is cached, so changing
 * a local value needs no update of the children, but a world read costs a step per ancestor. World
 * setters convert their input into the parent's space and store only local fields. The parent and
 * child links themselves live in SceneObject, and the hierarchy methods work through it.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace voralind {

Transform* Transform::Parent() const
{
    SceneObject* parent = _object->ParentObject();
    return parent ? &parent->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalMatrix() const
{
    // Applied to a point, this scales first, then rotates, then moves. With scale 2, no rotation
    // and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    // The local position is a point in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p)
{
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    // Normalised at each level so that rounding does not build up along a deep chain.
    return parent ? glm::normalize(parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(Quaternion q)
{
    const Transform* parent = Parent();
    // Solves parent * local = q for the local rotation, hence the inverse on the left.
    _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q)
{
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    // Multiplied per axis: a parent scale of (2, 1, 1) and a local one of (3, 1, 1) give (6, 1,
    // 1).
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    // Inverts the full matrix, so no scale along the chain may be zero on any axis.
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformVector(Vector3 local) const
{
    // The w of 0 drops the translation but keeps the scale, whereas TransformDirection only
    // rotates.
    return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp)
{
    const Vector3 forward = worldTarget - Position();
    // A target at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(forward) > Mathf::Epsilon) {
        SetRotation(LookRotation(forward, worldUp));
    }
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace)
{
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        _localRotation = glm::normalize(_localRotation * q);
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees)
{
    const Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same angle. Around the
    // origin, 180 degrees about y takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::Translate(Vector3 delta, bool worldSpace)
{
    // A local delta is rotated but not scaled, so its length is the world distance moved.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // Read before Reparent, because world values come from the chain and would change with it.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    _object->Reparent(parent ? &parent->GameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Asks for the parent again instead of using the argument, since Reparent refuses a move
        // that would make a cycle.
        const Transform* p = Parent();
        const Vector3 parentScale = p ? p->LossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the parent's
        // scale is zero takes the world value, which avoids the division.
        _localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
}

int Transform::ChildCount() const { return int(_object->Children().size()); }

Transform* Transform::GetChild(int index) const
{
    const auto& children = _object->Children();
    if (index < 0 || index >= int(children.size())) {
        return nullptr;
    }
    return &children[size_t(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const
{
    // Each pass consumes one name: "a/b" finds child a, then b below it. An empty path returns
    // this transform, and the first of several siblings with the same name wins.
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->_object->Children()) {
            if (child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::SiblingIndex() const { return _object->SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { _object->SetSiblingIndex(index); }

Transform& Transform::Root()
{
    Transform* t = this;
    while (Transform* p = t->Parent()) {
        t = p;
    }
    return *t;
}

} // namespace voralind
