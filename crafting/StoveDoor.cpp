/*
 * Each frame advances two independent motions: the heat, which runs from Initialize until
 * OnBakeFinished, and the door, which moves while ProceedDoor is set. Pressing and releasing the
 * button set proceedTimer, and UpdateHeat turns that into sumTime, the gauge, the glow and the
 * period totals behind the score. The end of the bake starts CoolDown, which takes over the glow,
 * and then moves the game manager on.
 */
#include "crafting/StoveDoor.h"

#include "crafting/GameManager.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/Sdk.h"
#include "platform/UI.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

constexpr float DoorSpeed = 0.02f;     // alpha gained per second of door motion
constexpr float CoolingStep = 0.03f;   // glow lost per cooling step
constexpr float CoolingPause = 0.1f;   // seconds between cooling steps

Vector3 Normalized360(Vector3 angles)
{
    return {Mathf::Repeat(angles.x, 360.0f), Mathf::Repeat(angles.y, 360.0f), Mathf::Repeat(angles.z, 360.0f)};
}

void PlayParticles(SceneObject* object, bool on)
{
    if (!object) {
        return;
    }
    if (auto* particles = object->GetComponent<ParticleSystem>()) {
        if (on) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

} // namespace

float StoveDoor::StarsForScore(float score)
{
    // Widening to double matters at the edge: 0.3f becomes about 0.30000001, which is above 0.3
    // and earns 2 stars, where a float comparison would give 1.
    const double share = score;
    if (share <= 0.3) {
        return 1.0f;
    }
    return share > 0.7 ? 3.0f : 2.0f;
}

StoveDoor::Period StoveDoor::PeriodFor(float sumTime, float timerDuration, float greenMin, float greenMax)
{
    // With 4 seconds and a band of 0.45 to 0.75, the inside runs from 1.8 to 3.0 seconds: exactly
    // 1.8 is Below and exactly 3.0 is Above.
    if (sumTime <= greenMin * timerDuration) {
        return Below;
    }
    if (sumTime >= timerDuration * greenMax) {
        return Above;
    }
    return Inside;
}

void StoveDoor::SetBakeTutorial(SceneObject* tutorial, Animator* animator)
{
    BakeTutorial = tutorial;
    _bakeTutorialAnimator = animator;
}

// Brings the angles into the 0 to 360 range the targets use, because the door is eased on plain
// numbers: a y of -90 left as it is would travel a full turn to reach 270.
void StoveDoor::Awake() { _doorEuler = Normalized360(GetTransform().EulerAngles()); }

void StoveDoor::SetDoorEuler(Vector3 degrees)
{
    _doorEuler = degrees;
    GetTransform().SetEulerAngles(degrees);
}

void StoveDoor::Initialize()
{
    arrayOfPeriods = {0.0f, 0.0f, 0.0f};
    totalTime = 0.0f;
    sumTime = 0.0f;
    shouldUpdate = true;
    SceneObject* clay = ClayObject.Get();
    auto* renderer = clay ? clay->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    _clayFormingMaterial = renderer ? renderer->Material() : nullptr;
    if (!_clayFormingMaterial) {
        Log::Warning("crafting", "The stove has no clay material to bake; the clay will not glow");
    }
}

void StoveDoor::startTimer()
{
    if (SceneObject* tutorial = BakeTutorial.Get()) {
        tutorial->SetActive(false);
    }
    if (Animator* animator = _bakeTutorialAnimator.Get()) {
        animator->SetEnabled(false);
    }
    proceedTimer = true;
    if (CameraShakeScript* shake = cameraShake.Get()) {
        shake->SaveInitialPosition();
    }
}

void StoveDoor::OnBakeButtonReleased()
{
    proceedTimer = false;
    if (CameraShakeScript* shake = cameraShake.Get()) {
        shake->SetCamInitialPosition();
    }
}

void StoveDoor::UseDoor(bool Open)
{
    TargetRot = Open ? OpenRotation : ClosedRotation;
    ProceedDoor = true;
}

void StoveDoor::OnOverbaked()
{
    if (_clayFormingMaterial) {
        _clayFormingMaterial->SetFloat("_overbaked", 0.5f);
    }
}

void StoveDoor::Update()
{
    const float deltaSeconds = Time::DeltaTime();
    if (shouldUpdate) {
        UpdateHeat(deltaSeconds);
    }
    UpdateDoor(deltaSeconds);
}

void StoveDoor::UpdateHeat(float deltaSeconds)
{
    // This is the gauge as the previous update left it, so shaking and fire react one frame after
    // the heat changes.
    const float gauge = GaugeValue();
    if (gauge > greenMax) {
        Haptics::Heavy();
        if (CameraShakeScript* shake = cameraShake.Get()) {
            shake->Shake(gauge);
        }
    }
    ActivateFireParticles(gauge > offBoundValue);

    // Heat is kept in seconds and falls as fast as it rises. The clamp means that holding the
    // button beyond TimerDuration stores no surplus to cool off later.
    sumTime = std::clamp(proceedTimer ? sumTime + deltaSeconds : sumTime - deltaSeconds, 0.0f, TimerDuration);
    const float heat = TimerDuration > 0.0f ? sumTime / TimerDuration : 0.0f;
    if (_clayFormingMaterial) {
        _clayFormingMaterial->SetFloat("_burned", heat);
        // The glow saturates at half heat: 1 second of 4 gives a heat of 0.25 and a glow of 0.5,
        // and from 2 seconds on it stays at 1.
        _clayFormingMaterial->SetFloat("_heat", std::clamp(2.0f * heat, 0.0f, 1.0f));
    }
    SetGaugeValue(heat);

    // Latches on: once the band has been reached the bake clock keeps running even if the heat
    // drops below it again, and that time counts against the score.
    if (sumTime >= greenMin * TimerDuration) {
        countTime = true;
    }
    if (!countTime) {
        return;
    }
    arrayOfPeriods[PeriodFor(sumTime, TimerDuration, greenMin, greenMax)] += deltaSeconds;
    totalTime += deltaSeconds;
    if (totalTime >= maxTime) {
        OnBakeFinished();
    }
}

void StoveDoor::UpdateDoor(float deltaSeconds)
{
    if (!ProceedDoor) {
        return;
    }
    // alpha is the fraction of the remaining angle covered per frame, not a position along the
    // way. After one second of motion it is 0.02, so that frame closes 2% of the gap, and the door
    // speeds up as alpha grows.
    alpha += deltaSeconds * DoorSpeed;
    const float t = Mathf::Clamp01(alpha);
    _doorEuler = _doorEuler + (TargetRot - _doorEuler) * t;
    GetTransform().SetEulerAngles(_doorEuler);
    // Checking y is enough to tell the two poses apart, as the open and closed angles differ only
    // there. The door stops within a degree of the target and is not snapped onto it.
    if (std::abs(_doorEuler.y - TargetRot.y) < 1.0f) {
        ProceedDoor = false;
    }
}

void StoveDoor::ActivateFireParticles(bool on)
{
    // UpdateHeat calls this every frame, so only a change of state may reach the particle systems.
    // The fire's systems are looked for on the direct children of its parent object, not on the
    // parent itself.
    if (on == fireActivated) {
        return;
    }
    PlayParticles(Smoke.Get(), on);
    if (SceneObject* parent = fireParticles.Get()) {
        Transform& transform = parent->GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            PlayParticles(&transform.GetChild(i)->GameObject(), on);
        }
    }
    fireActivated = on;
}

float StoveDoor::GaugeValue() const
{
    const Slider* slider = _bakeSlider.Get();
    // A slider, when present, is the source of the value; _gauge stands in only without one.
    return slider ? slider->Value() : _gauge;
}

void StoveDoor::SetGaugeValue(float value)
{
    _gauge = value;
    if (Slider* slider = _bakeSlider.Get()) {
        slider->SetValue(value);
    }
}

// Only ever entered once per bake: it clears shouldUpdate, the one way the heat
// update gets here.
void StoveDoor::OnBakeFinished()
{
    afterBakeHeatValue = _clayFormingMaterial ? _clayFormingMaterial->GetFloat("_heat") : 0.0f;
    SetGaugeValue(0.0f);
    if (SceneObject* ui = BakeUI.Get()) {
        ui->GetTransform().SetLocalScale(Vector3(0.0f));
    }
    if (SceneObject* bar = BakeBar.Get()) {
        bar->GetTransform().SetLocalScale(Vector3(0.0f));
    }
    TargetRot = OpenRotation;
    ProceedDoor = true;
    // The heat update stops below, so it can no longer put the fire out itself.
    ActivateFireParticles(false);
    shouldUpdate = false;
    // Dividing by the time actually counted, not by maxTime, allows for the last frame
    // overshooting the limit. For example, 3 seconds inside out of 6 score 0.5, which is 2 stars.
    score = totalTime > 0.0f ? arrayOfPeriods[Inside] / totalTime : 0.0f;
    stars = StarsForScore(score);

    StartRoutine(CoolDown());
    // Comes last, so that score, stars and the door's target are already final when the next stage
    // takes over.
    if (GameManager* manager = GameManager::Instance()) {
        manager->Next();
    }
}

Routine StoveDoor::CoolDown()
{
    // Lowers the glow before writing it, so the last value written is just below zero: from 0.05
    // it writes 0.02, then -0.01, and ends. A full glow of 1 takes 34 steps, about 3.4 seconds.
    while (afterBakeHeatValue >= 0.0f) {
        afterBakeHeatValue -= CoolingStep;
        if (_clayFormingMaterial) {
            _clayFormingMaterial->SetFloat("_heat", afterBakeHeatValue);
        }
        co_await WaitSeconds(CoolingPause);
    }
}

} // namespace voralind
