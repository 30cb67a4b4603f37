// Molding: the clay on the wheel. Rubbing it (touch moves while the pointer is on the
// clay's collider, tagged "Molding") raises the progress, and every rubbing frame also
// stores 0.4 s of inertia that keeps adding progress after the finger lifts. Progress t
// blends the clay from the lump (shape 0 at 100) to the plate template's weights of
// shapes 0 to 9 and grows the touch box from minColl to maxColl. At 1 the stage ends
// (once) and the component removes itself with the hint hand.
//
// The component starts disabled; the molding stage enables it after setting the target.
#pragma once

#include "crafting/Finger.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Render.h"

#include <vector>

namespace voralind {

class Molding : public Component {
public:
    static constexpr int MoldShapeCount = 9; // shapes 1 to 9 build the plate form
    static constexpr float RayLength = 15.0f;
    static constexpr float MaxStepPixels = 5.0f;
    static constexpr float InertiaPerMovedFrameSeconds = 0.4f;
    static constexpr float InertiaDivisor = 300.0f;
    static constexpr float VibrationTravel = 60.0f;
    static constexpr float MaxVibrationStep = 20.0f;
    static constexpr const char* ClayTag = "Molding";

    // Resets the clay to the lump and reads the target's weights.
    void StartMolding();

    // Properties
    SkinnedMeshRenderer* TargetSkinnedMesh() const { return targetSkinnedMesh.Get(); }
    void SetTargetSkinnedMesh(SkinnedMeshRenderer* target) { targetSkinnedMesh = target; }
    SkinnedMeshRenderer* SMesh() const { return sMesh.Get(); }
    void SetSMesh(SkinnedMeshRenderer* clay) { sMesh = clay; }

    // State, for the stage and tests
    float Progress() const { return lerp; }
    float InertiaSeconds() const { return accelerate; }
    bool IsTouchingClay() const { return active; }
    bool IsFinished() const { return finish; }
    float FormingSpeed() const { return formingSpeed; }
    const std::vector<float>& TargetWeights() const { return maxPlateBlendShapeParams; }
    float TargetLumpWeight() const { return minZeroShapeParam; }

    // Authored
    void SetSkinnedMeshObj(SceneObject* clay) { skinnedMeshObj = clay; }
    void SetResetPosTarget(SceneObject* target) { resetPosTarget = target; }
    void SetFinger(Finger* hint) { _finger = hint; }
    void SetProgressBar(SimpleProgressBarUI* bar) { simpleProgressBarUI = bar; }
    void SetDrops(ParticleSystem* drops) { P_Drops = drops; }
    void SetClaySplash(SceneObject* splash) { P_ClaySplash = splash; }

    // The touch box's size at progress t (clamped to 0..1).
    static Vector3 ColliderSize(float t);
    static constexpr Vector3 minColl{0.54f, 0.52f, 0.49f};
    static constexpr Vector3 maxColl{0.98f, 0.98f, 0.27f};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ClearShape();
    void FillParam();
    void SetBlendShapeWeight(float t);
    void SetBoxColl(float t);
    void Raycast();
    void Accelerate();
    void Vibration(Vector2 delta);
    void Finish();

    Ref<SceneObject> skinnedMeshObj;
    Ref<SceneObject> resetPosTarget;
    float formingSpeed = 0.1f;
    Ref<SkinnedMeshRenderer> sMesh;
    Ref<Finger> _finger;
    Ref<SimpleProgressBarUI> simpleProgressBarUI;
    Ref<ParticleSystem> P_Drops;
    Ref<SceneObject> P_ClaySplash;
    Ref<ParticleSystem> claySplash;
    Ref<SkinnedMeshRenderer> targetSkinnedMesh;
    std::vector<float> maxPlateBlendShapeParams;
    float minZeroShapeParam = 100.0f;
    float lerp = 0.0f;
    float accelerate = 0.0f;
    float deltaVibration = 0.0f;
    Ref<Camera> cam;
    bool active = false;
    bool isMouseDown = false;
    Vector3 startPos{0.0f};
    Quaternion startRot{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<BoxCollider> boxColl;
    bool finish = false;
};

} // namespace voralind
