// Fall: debris that drifts sideways, tumbles and is gone after a second (a broken-off
// clay chip). Destroys its own object.
#pragma once

#include "platform/Core.h"

namespace voralind {

class Fall : public Component {
public:
    static constexpr float LifeSeconds = 1.0f;

    float DeleteWhen() const { return deleteWhen; }
    float Speed() const { return speed; }

protected:
    void Start() override;
    void Update() override;

private:
    float deleteWhen = 0.0f; // game time
    float speed = 0.0f;      // degrees per second about each axis
    float gravity_x = 0.0f;  // drift, world units per second
    float gravity_z = 0.0f;
};

} // namespace voralind
