// CameraShakeScript: the stove's camera shake. Called once per frame while shaking, it
// alternates between the saved local position and a jitter of up to 0.03 × magnitude on
// x and y (never z) around it, so the first call after a pause puts the camera back.
#pragma once

#include "platform/Core.h"

namespace voralind {

class CameraShakeScript : public Component {
public:
    static constexpr float Amplitude = 0.03f; // units per unit of magnitude

    void Shake(float magnitude);
    // initialPosition = the current local position (also done at creation).
    void SaveInitialPosition();
    // Back to initialPosition.
    void SetCamInitialPosition();

    Vector3 InitialPosition() const { return initialPosition; }
    bool Returned() const { return returned; }

protected:
    void Awake() override { SaveInitialPosition(); }

private:
    bool returned = false;
    Vector3 initialPosition{0.0f};
};

} // namespace voralind
