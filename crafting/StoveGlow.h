// StoveGlow: the stove's warm light. Every frame, after the stove has moved its heat
// gauge, the glow takes the gauge's value (0 cold, 1 full heat): the door window's
// material colour and the gauge's fill images follow it along their gradients, so what
// the player sees warm up is the same number the bake is scored on.
#pragma once

#include "crafting/StoveDoor.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/UI.h"

#include <vector>

namespace voralind {

class StoveGlow : public Component {
public:
    // Authored
    void SetStove(StoveDoor* stove) { _stove = stove; }
    // A material whose "_Color" shows the glow (the window pane, its halo).
    void AddGlowMaterial(MaterialPtr material, Gradient colors);
    // An image tinted by the heat (the gauge's fill and bulb).
    void AddGaugeImage(Image* image, Gradient colors);

    // Queries
    float Glow() const { return _glow; } // the gauge value last shown, 0..1

protected:
    void LateUpdate() override;

private:
    struct Tinted {
        MaterialPtr material;
        Ref<Image> image;
        Gradient colors;
    };

    Ref<StoveDoor> _stove;
    std::vector<Tinted> _targets;
    float _glow = 0.0f;
};

} // namespace voralind
