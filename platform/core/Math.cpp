/*
 * Converts between Euler angles and quaternions, builds rotations from an axis or a view
 * direction, and measures angles between vectors. Degenerate input such as a zero axis or zero
 * direction gets a defined result instead of a division by zero.
 */
#include "platform/core/Math.h"

namespace voralind {

Quaternion EulerToQuaternion(Vector3 degrees)
{
    const Vector3 r = degrees * Mathf::Deg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(Quaternion q)
{
    // Inverse of Ry * Rx * Rz: the matrix element m[2][1] (row 1, column 2) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1 or -1, where asin would return NaN.
    const float sx = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // Near x = 90 or -90 degrees, yaw and roll turn about the same line and only their combination
    // can be recovered. (90, 30, 10) comes back as about (90, 20, 0), which is the same rotation.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into [0, 360): -90 becomes 270, and a rounding residue such as -0.0001
    // becomes 0 rather than almost 360.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) {
            deg += 360.0f;
        }
        return deg >= 359.9995f ? 0.0f : deg;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, Vector3 axis)
{
    if (glm::length(axis) == 0.0f) {
        return Quaternion(1, 0, 0, 0);
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    if (glm::length(forward) < Mathf::Epsilon) {
        return Quaternion(1, 0, 0, 0);
    }
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f); // left-handed: right = up x forward
    // Forward is parallel to up, so a substitute for up is needed. With the default up, looking
    // straight up or straight down both keep right at +x; the last fallback serves a forward along
    // z.
    if (glm::length(r) < Mathf::Epsilon) {
        r = glm::cross(Vector3(0, 0, -1) * (f.y > 0 ? 1.0f : -1.0f), f);
        if (glm::length(r) < Mathf::Epsilon) {
            r = Vector3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(Vector3 from, Vector3 to)
{
    const float d = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (d < 1e-15f) {
        return 0.0f;
    }
    return std::acos(Mathf::Clamp(glm::dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float a = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    // The sign tells which side of the axis the turn lies on: +z to +x about +y gives 90, and the
    // reverse gives -90.
    return glm::dot(axis, c) < 0.0f ? -a : a;
}

} // namespace voralind
