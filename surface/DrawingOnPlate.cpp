/*
 * Rebuilds stroke positions around a round object from polar coordinates and raycasts to them, so
 * one stroke can be repeated in rotated segments. CalculatePrerequisites must run first for each
 * hit, as IsDrawingPossible reads the radii, angles and cut_count it stores.
 */
#include "surface/DrawingOnPlate.h"

#include "platform/Core.h"
#include "platform/Physics.h"

#include <cmath>

namespace voralind {

float DrawingOnPlate::GetAngle(Vector2 first, Vector2 second)
{
    const float d = std::sqrt(glm::dot(first, first) * glm::dot(second, second));
    if (d < 1e-15f) {
        return 0.0f;
    }
    return std::acos(Mathf::Clamp(glm::dot(first, second) / d, -1.0f, 1.0f));
}

void DrawingOnPlate::CalculatePrerequisites(const RaycastHit& hit, Vector3 prev_location, SceneObject& paintingObject)
{
    location = hit.point;
    // A previous location of exactly zero means there is none yet.
    if (prev_location == Vector3(0.0f)) {
        prev_location = location;
    }
    const Vector3 c = paintingObject.GetTransform().Position();
    radius = glm::length(location - c);
    prev_radius = glm::length(prev_location - c);
    first_vector = {location.x - c.x, location.z - c.z};
    second_vector = {100.0f, 0.0f};
    prev_vector = {prev_location.x - c.x, prev_location.z - c.z};
    current_angle = GetAngle(first_vector, second_vector);
    prev_angle = GetAngle(prev_vector, second_vector);
    // A move of 1.0 with a spacing of 0.3 gives 4 steps. The added one keeps the count above zero
    // for the division later.
    cut_count = int(std::floor(glm::length(location - prev_location) / spacing)) + 1;
}

std::pair<RaycastHit, bool> DrawingOnPlate::IsDrawingPossible(const Ray& ray, float angle, SceneObject& paintingObject,
                                                              int step, int segment)
{
    const float theta = float(segment) * angle * Mathf::Deg2Rad;
    const Vector3 a(radius * std::cos(theta + current_angle), 0.0f, radius * std::sin(theta + current_angle));
    const Vector3 b(prev_radius * std::cos(theta + prev_angle), 0.0f, prev_radius * std::sin(theta + prev_angle));
    const Vector3 c = paintingObject.GetTransform().Position();
    const Vector3 target = glm::mix(a, b, float(step) / float(cut_count)) + c;
    RaycastHit hit;
    Physics::Raycast(Ray(ray.origin, target - ray.origin), hit, 10.0f, LayerMask::Bit(LayerMask::Tarelkas));
    // GetAngle has no sign, so unrotated points land on the side where z is above the centre; the
    // flag tells whether the hit lies there, not whether the ray struck.
    return {hit, c.z < location.z};
}

} // namespace voralind
