/*
 * Turns the knife's movement in each frame into a curl and a yaw for the chip, gated by the static
 * stroke flags. Fall leaves a detached copy behind and sets the curl back to zero, and WriteCut
 * then publishes that value to the shared material. Fall has to come before WriteCut, because the
 * copy takes its material while "_Cut" still holds the curl last shown.
 */
#include "surface/Chip.h"

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/Fall.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

// The signed shortest turn in degrees: from 350 to 10 the difference is -340, which becomes +20.
float DeltaAngle(float from, float to)
{
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

// A critically damped step towards target, the angle taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Moves the target next to the current angle: at 350 a target of 10 becomes 370, so the step
    // crosses 360 instead of unwinding.
    target = current + DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame was, so a slow frame
    // cannot make the step blow up.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    return target + (change + temp) * e;
}

} // namespace

void Chip::ChangeColor()
{
    if (auto* renderer = GetComponentInChildren<MeshRenderer>(true)) {
        if (MaterialPtr material = renderer->SharedMaterial()) {
            material->SetColor("_Albedo", _color);
        }
    }
}

void Chip::ResetFlags()
{
    on_segment = false;
    on_plate = false;
    drawing = false;
}

void Chip::Awake()
{
    if (!m_renderer) {
        m_renderer = GetComponentInChildren<Renderer>(true);
    }
    // Both positions start at the chip's own place, so the first cutting frame does not measure
    // from the world origin.
    m_lastPosition = GameObject().GetTransform().Position();
    prevPos = m_lastPosition;
}

void Chip::WriteCut()
{
    if (Renderer* renderer = m_renderer.Get()) {
        if (MaterialPtr material = renderer->SharedMaterial()) {
            material->SetFloat("_Cut", m_cutParameter);
        }
    }
}

void Chip::Update()
{
    // 1. Off the plate or the segment: a curled chip breaks off.
    if ((!on_plate || !on_segment) && m_cutParameter > 0.0f) {
        Fall();
        WriteCut();
    }
    // 2. Only while cutting.
    if (!on_segment || !on_plate || !drawing) {
        return;
    }
    Transform& transform = GameObject().GetTransform();
    const Vector3 position = transform.Position();
    // 3. How fast the knife moves; standing still breaks the chip off.
    const Vector3 step = position - prevPos;
    // The cap is reached at a step of 0.01 units. At 5 times this value per frame the curl then
    // grows by 0.05, so a full curl takes at least about twenty frames.
    deltaPos = std::min(0.01f, 100.0f * glm::dot(step, step));
    if (deltaPos == 0.0f && m_cutParameter > 0.0f) {
        Fall();
    }
    // 4. The heading to trail the cut.
    const Vector3 back = m_lastPosition - position;
    // A squared length: the anchor moves on once the knife is about 0.32 units away, which
    // steadies the heading against tiny steps.
    const float s = glm::dot(back, back);
    if (back.x != 0.0f || back.z != 0.0f) {
        m_desiredYaw = std::atan2(back.x, back.z) * Mathf::Rad2Deg;
    }
    if (s > 0.1f) {
        m_lastPosition = position;
        m_distance += s;
    }
    // 5. Turn, keeping pitch and roll.
    Vector3 euler = transform.EulerAngles();
    euler.y = SmoothDampAngle(euler.y, std::clamp(m_desiredYaw, 170.0f, 190.0f), m_yawVelocity, m_smoothDampTime,
                              Time::DeltaTime());
    transform.SetEulerAngles(euler);
    // 6. Curl; fully curled it breaks off.
    m_cutParameter += 5.0f * deltaPos;
    if (m_cutParameter > 1.0f) {
        Fall();
    }
    WriteCut();
    // 7.
    prevPos = position;
}

void Chip::Fall()
{
    const Transform& transform = GameObject().GetTransform();
    SceneObject* copy = Instantiate(GameObject(), transform.Position(), transform.Rotation());
    if (copy) {
        copy->GetTransform().SetLocalScale(Vector3(FallenScale, -FallenScale, FallenScale));
        if (auto* renderer = copy->GetComponentInChildren<Renderer>(true)) {
            if (MaterialPtr material = renderer->SharedMaterial()) {
                // A material of its own freezes the copy's curl; on the shared one the next
                // WriteCut would flatten it in mid-fall.
                renderer->SetSharedMaterial(std::make_shared<Material>(*material));
            }
        }
        copy->AddComponent<voralind::Fall>();
        if (auto* chip = copy->GetComponent<Chip>()) {
            // With its Chip kept, the copy would answer to the same static flags and break off
            // copies of its own.
            GetEngine().DestroyImmediate(chip);
        }
    }
    deltaPos = 0.0f;
    m_cutParameter = 0.0f;
}

} // namespace voralind
