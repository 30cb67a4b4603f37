/*
 * Turns rubbing into one progress value, lerp, that drives the clay's blend shapes, its touch box
 * and the bar. Each Update casts a ray first, because the active flag it sets gates both the
 * forming step and the storing of inertia. The end test comes before Accelerate, so progress that
 * inertia brings to 1 ends the stage on the next frame. ClearShape must run before FillParam, as
 * in Start and StartMolding, since FillParam appends to the list ClearShape empties.
 */
#include "crafting/Molding.h"

#include "crafting/Finger.h"
#include "crafting/GameManager.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Sdk.h"

#include <cmath>

namespace voralind {

// Each axis blends on its own, so the box widens while its depth shrinks: t = 0.5 gives (0.76,
// 0.75, 0.38).
Vector3 Molding::ColliderSize(float t)
{
    return glm::mix(minColl, maxColl, Mathf::Clamp01(t));
}

// The pose is taken before Start calls ClearShape, which would otherwise move the target to the
// default zero position.
void Molding::Awake()
{
    if (SceneObject* target = resetPosTarget.Get()) {
        startPos = target->GetTransform().Position();
        startRot = target->GetTransform().Rotation();
    }
}

void Molding::Start()
{
    if (SceneObject* splash = P_ClaySplash.Get()) {
        claySplash = splash->GetComponent<ParticleSystem>();
    }
    if (SceneObject* clay = skinnedMeshObj.Get()) {
        boxColl = clay->GetComponent<BoxCollider>();
    }
    cam = Camera::Main();
    ClearShape();
    FillParam();
    formingSpeed = 0.1f;
    if (ParticleSystem* drops = P_Drops.Get()) {
        drops->Play();
    }
}

void Molding::StartMolding()
{
    ClearShape();
    FillParam();
}

void Molding::ClearShape()
{
    maxPlateBlendShapeParams.clear();
    if (SceneObject* target = resetPosTarget.Get()) {
        target->GetTransform().SetPositionAndRotation(startPos, startRot);
    }
    if (SceneObject* clay = skinnedMeshObj.Get()) {
        boxColl = clay->GetComponent<BoxCollider>();
    }
    lerp = 0.0f;
    active = false;
    isMouseDown = false;
    if (SkinnedMeshRenderer* clay = sMesh.Get()) {
        for (int i = 0; i < clay->BlendShapeCount(); ++i) {
            clay->SetBlendShapeWeight(i, 0.0f);
        }
        if (clay->BlendShapeCount() > 0) {
            clay->SetBlendShapeWeight(0, 100.0f);
        }
    }
    SetBoxColl(0.0f);
}

void Molding::FillParam()
{
    const SkinnedMeshRenderer* target = targetSkinnedMesh.Get();
    if (!target) {
        Log::Error("crafting", "The clay has no target shape; it keeps the lump's form");
        // With the weight list left empty and shape 0 blending from 100 to 100, progress still
        // rises but the clay's weights stay put.
        minZeroShapeParam = 100.0f;
        return;
    }
    for (int i = 1; i <= MoldShapeCount; ++i) {
        maxPlateBlendShapeParams.push_back(target->GetBlendShapeWeight(i));
    }
    minZeroShapeParam = target->GetBlendShapeWeight(0);
}

void Molding::SetBlendShapeWeight(float t)
{
    SkinnedMeshRenderer* clay = sMesh.Get();
    if (!clay) {
        return;
    }
    t = Mathf::Clamp01(t);
    // Limits the loop to shapes the clay has: 9 stored weights on a clay of 6 shapes drive shapes
    // 1 to 5. With no shapes the bound is -1 and the loop is skipped.
    const int shapes = std::min(int(maxPlateBlendShapeParams.size()), clay->BlendShapeCount() - 1);
    for (int i = 1; i <= shapes; ++i) {
        clay->SetBlendShapeWeight(i, Mathf::Lerp(0.0f, maxPlateBlendShapeParams[size_t(i - 1)], t));
    }
    if (clay->BlendShapeCount() > 0) {
        // Shape 0 starts from 100, unlike the others: with a target weight of 20, t = 0.5 gives
        // 60.
        clay->SetBlendShapeWeight(0, Mathf::Lerp(100.0f, minZeroShapeParam, t));
    }
}

void Molding::SetBoxColl(float t)
{
    if (BoxCollider* box = boxColl.Get()) {
        box->SetSize(ColliderSize(t));
    }
}

void Molding::Update()
{
    // 1. Is the finger on the clay?
    Raycast();

    // 2. Forming by the finger's travel; direction does not matter.
    const int touches = Input::TouchCount();
    const Touch touch = touches > 0 ? Input::GetTouch(0) : Touch{};
    const bool rubbing = touches > 0 && touch.phase == TouchPhase::Moved;
    if (active && rubbing) {
        const Vector2 d = touch.deltaPosition;
        // x and y are summed before the clamp: (-30, 10) gives -20, clamped to -5, so step is 5
        // and progress gains 5 / 100 × 0.1 = 0.005. Opposite equal parts, as in (3, -3), cancel to
        // 0.
        const float step = std::fabs(Mathf::Clamp(d.x + d.y, -MaxStepPixels, MaxStepPixels));
        lerp = Mathf::Clamp01(lerp + step / 100.0f * formingSpeed);
        SetBlendShapeWeight(lerp);
        Vibration(d);
    }
    if (lerp >= 1.0f) {
        Finish();
    }

    // 3. Inertia
    Accelerate();

    // 4. The bar follows the progress.
    if (SimpleProgressBarUI* bar = simpleProgressBarUI.Get()) {
        bar->SetFillAmount(lerp);
    }

    // 5. The splash plays while the pointer is held.
    if (ParticleSystem* splash = claySplash.Get()) {
        if (Input::GetMouseButtonDown(0)) {
            splash->Play();
        }
        if (Input::GetMouseButtonUp(0)) {
            splash->Stop();
        }
    }
}

void Molding::Raycast()
{
    const int touches = Input::TouchCount();
    if (Input::GetMouseButtonDown(0) || (touches > 0 && Input::GetTouch(0).phase == TouchPhase::Began)) {
        isMouseDown = true;
    }
    if (Input::GetMouseButtonUp(0) || (touches > 0 && Input::GetTouch(0).phase == TouchPhase::Ended)) {
        isMouseDown = false;
    }
    if (isMouseDown) {
        if (const Camera* camera = cam.Get()) {
            const Ray screenRay = camera->ScreenPointToRay(Input::MousePosition());
            // Starts at the camera itself, so RayLength is measured from there rather than from
            // the screen ray's own origin.
            const Ray ray{camera->GetTransform().Position(), screenRay.direction};
            RaycastHit hit;
            if (Physics::Raycast(ray, hit, RayLength) && hit.collider &&
                hit.collider->GameObject().CompareTag(ClayTag)) {
                active = true;
                if (SceneObject* splash = P_ClaySplash.Get()) {
                    splash->SetActive(true);
                    splash->GetTransform().SetPosition(hit.point);
                }
                SetBoxColl(lerp);
                if (Finger* hint = _finger.Get()) {
                    hint->OnDeactive();
                }
                return;
            }
        }
    }
    // Reached on every frame without a clay hit, even with the pointer held. Sliding back onto the
    // clay resumes without a new press, as isMouseDown stays set.
    active = false;
    if (SceneObject* splash = P_ClaySplash.Get()) {
        splash->SetActive(false);
    }
}

void Molding::Accelerate()
{
    if (accelerate > 0.0f) {
        // Time is taken off before use: 0.4 s at 0.02 s a frame adds 0.38 / 300, then 0.36 / 300
        // and so on, about 0.013 in all.
        accelerate -= Time::DeltaTime();
        // Not clamped: inertia may carry the progress past 1 until the next frame ends the stage.
        lerp += accelerate / InertiaDivisor;
        SetBlendShapeWeight(lerp);
    }
    const int touches = Input::TouchCount();
    if (touches > 0 && active && Input::GetTouch(0).phase == TouchPhase::Moved) {
        // Stored after this frame's share is spent, so it first counts on the next frame.
        accelerate += InertiaPerMovedFrameSeconds;
    }
}

void Molding::Vibration(Vector2 delta)
{
    if (Input::TouchCount() == 0) {
        return;
    }
    if (deltaVibration >= VibrationTravel) {
        Haptics::Heavy();
        deltaVibration = 0.0f;
    }
    deltaVibration += Mathf::Clamp(std::fabs(delta.x + delta.y), 0.0f, MaxVibrationStep);
}

void Molding::Finish()
{
    if (finish) {
        return;
    }
    // Set before Next(), which runs this stage's exit work and the successor's Enter within the
    // call, so a second Finish() does nothing.
    finish = true;
    if (ParticleSystem* drops = P_Drops.Get()) {
        drops->Stop();
    }
    if (ParticleSystem* splash = claySplash.Get()) {
        splash->Stop();
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->Next();
    }
    if (Finger* hint = _finger.Get()) {
        Destroy(&hint->GameObject());
    }
    Destroy(this);
}

} // namespace voralind
