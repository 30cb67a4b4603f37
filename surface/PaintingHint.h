// PaintingHint: a hint on the painting screen that gently grows and shrinks (about
// 0.8 s each way) until it is hidden.
#pragma once

#include "platform/Core.h"

namespace voralind {

class PaintingHint : public Component {
public:
    void SetHintActive(); // hides the hint

protected:
    void Start() override;

private:
    Routine Pulse();

    Vector3 scale{1.0f};
    Vector3 dest_scale{1.25f};
    float timePassed = 0.0f;
    float time = 0.1f;
};

} // namespace voralind
