// RollPotterWheel: spins one part of the potter's wheel about its axis while enabled.
// Its speed follows a curve over a cycle (6 s unless authored): curve(t / cycle) ×
// angle × 40 degrees per second.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "progress/IPlateTurner.h"

#include <cstdint>

namespace voralind {

enum class Space : int32_t { World = 0, Self = 1 };

class RollPotterWheel : public Component, public IPlateTurner {
public:
    static constexpr float DegreesPerAngleUnit = 40.0f;

    // Authored
    void SetAngle(int32_t speedFactor) { angle = speedFactor; }
    void SetCurve(AnimationCurve curve) { _curve = std::move(curve); }
    void SetRotAxis(Vector3 axis) { rotAxis = axis; }
    void SetSpace(voralind::Space rotationSpace) { space = rotationSpace; }
    void SetCycleTime(float seconds) { _cycleTime = seconds; }
    float TimePassed() const { return _timePassed; }
    // The auction turns the wheel off while the plate is on sale: off is disabled.
    void SetTurning(bool turning) override { SetEnabled(turning); }

protected:
    void Update() override;

private:
    int32_t angle = 1;
    AnimationCurve _curve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Vector3 rotAxis{0.0f, 1.0f, 0.0f};
    voralind::Space space = voralind::Space::Self;
    float _cycleTime = 6.0f;
    float _timePassed = 0.0f;
};

} // namespace voralind
