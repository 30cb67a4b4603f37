// StoveDoor: the stove of the baking stage. While the bake button is held the heat rises
// (it falls otherwise), shown on the gauge and as glow and charring on the clay. Once
// the heat first reaches the green band the bake time runs; when it is over the share
// of it spent inside the band gives 1, 2 or 3 stars, the door opens, the clay cools
// and the craft moves on. Overheating shakes the camera and pulses the haptics.
// The door turns towards its target whenever one is given, baking or not.
#pragma once

#include "crafting/CameraShakeScript.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/UI.h"

#include <array>

namespace voralind {

class StoveDoor : public Component {
public:
    // Door angles (Euler, degrees).
    static constexpr Vector3 OpenRotation{270.0f, 90.0f, 0.0f};
    static constexpr Vector3 ClosedRotation{270.0f, 270.0f, 0.0f};
    // The band's edges count as outside it; indices into Periods().
    enum Period : int { Below = 0, Inside = 1, Above = 2 };

    // Stars for a share of bake time inside the band: 1 up to 0.3, 3 above 0.7, else 2.
    // The share is compared in double precision, as it always has been.
    static float StarsForScore(float score);
    // Which period a heat of sumTime seconds counts in.
    static Period PeriodFor(float sumTime, float timerDuration, float greenMin, float greenMax);

    // Lifecycle
    void Initialize();                  // prepares a bake; the stage calls it on entry
    void startTimer();                  // the bake button is pressed
    void OnBakeButtonReleased();        // and released
    void UseDoor(bool Open);            // turns the door open or closed (the timeline)
    void OnOverbaked();                 // marks the clay over-baked (the scene)
    void OnBakeFinished();              // ends the bake; the stove calls it itself

    // Queries
    float SumTime() const { return sumTime; }
    bool ProceedTimer() const { return proceedTimer; }
    bool CountTime() const { return countTime; }
    float TotalTime() const { return totalTime; }
    const std::array<float, 3>& Periods() const { return arrayOfPeriods; }
    float Score() const { return score; }
    float Stars() const { return stars; }
    bool ShouldUpdate() const { return shouldUpdate; }
    bool FireActivated() const { return fireActivated; }
    bool IsDoorMoving() const { return ProceedDoor; }
    Vector3 TargetRotation() const { return TargetRot; }
    float AfterBakeHeatValue() const { return afterBakeHeatValue; }
    float GaugeValue() const; // the heat shown on the gauge, 0..1
    const MaterialPtr& ClayFormingMaterial() const { return _clayFormingMaterial; }

    // Authored
    void SetTimerDuration(float seconds) { TimerDuration = seconds; }
    float TimerDurationSeconds() const { return TimerDuration; }
    void SetGreenBand(float min, float max) { greenMin = min; greenMax = max; }
    float GreenMin() const { return greenMin; }
    float GreenMax() const { return greenMax; }
    void SetOffBoundValue(float value) { offBoundValue = value; }
    void SetMaxTime(float seconds) { maxTime = seconds; }
    float MaxTime() const { return maxTime; }
    void SetBakeSlider(Slider* slider) { _bakeSlider = slider; }
    void SetClayObject(SceneObject* clay) { ClayObject = clay; }
    void SetFireParticles(SceneObject* parent) { fireParticles = parent; }
    void SetSmoke(SceneObject* smoke) { Smoke = smoke; }
    void SetBakeControls(SceneObject* ui, SceneObject* bar) { BakeUI = ui; BakeBar = bar; }
    void SetBakeTutorial(SceneObject* tutorial, Animator* animator);
    void SetCameraShake(CameraShakeScript* shake) { cameraShake = shake; }
    // Puts the door at these angles at once (its authored starting pose).
    void SetDoorEuler(Vector3 degrees);

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateHeat(float deltaSeconds);
    void UpdateDoor(float deltaSeconds);
    void ActivateFireParticles(bool on);
    void SetGaugeValue(float value);
    Routine CoolDown();

    // Authored
    float TimerDuration = 4.0f;
    float greenMin = 0.45f;
    float greenMax = 0.75f;
    float offBoundValue = 0.8f;
    float maxTime = 6.0f;

    // Run time
    float sumTime = 0.0f;
    bool proceedTimer = false;
    bool countTime = false;
    float totalTime = 0.0f;
    std::array<float, 3> arrayOfPeriods{};
    float score = 0.0f;
    float stars = 0.0f;
    bool shouldUpdate = false;
    bool fireActivated = false;
    float afterBakeHeatValue = 0.0f;
    bool ProceedDoor = false;
    Vector3 TargetRot{0.0f};
    float alpha = 0.0f; // never reset: a second door move starts where the first left off
    Vector3 _doorEuler{0.0f}; // the angles last given to the door (read back from a
                              // rotation they would come out in another decomposition)
    float _gauge = 0.0f;      // the gauge's value when the scene gives no slider

    Ref<Slider> _bakeSlider;
    Ref<SceneObject> ClayObject;
    MaterialPtr _clayFormingMaterial;
    Ref<SceneObject> fireParticles;
    Ref<SceneObject> Smoke;
    Ref<SceneObject> BakeUI;
    Ref<SceneObject> BakeBar;
    Ref<SceneObject> BakeTutorial;
    Ref<Animator> _bakeTutorialAnimator;
    Ref<CameraShakeScript> cameraShake;
};

} // namespace voralind
