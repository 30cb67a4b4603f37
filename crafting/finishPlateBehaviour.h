// finishPlateBehaviour: on the finished plate handed over in the store scene. It plays
// the plate's hand-over animation, then its effect at the plate, and once the effect is
// over removes both.
#pragma once

#include "platform/Core.h"

namespace voralind {

class finishPlateBehaviour : public Component {
public:
    // Fires "Animate" on the plate's animator and places the effect beside the plate;
    // after as many seconds as the animator has clips the effect plays at the plate,
    // and when it has stopped playing ShowPolaroid() follows.
    void GivePlateToClient();
    // Removes the effect and the plate.
    void ShowPolaroid();

    // Authored
    void SetDestroyParticle(TemplatePtr effect) { _destroyParticle = std::move(effect); }
    const TemplatePtr& DestroyParticle() const { return _destroyParticle; }
    // The effect instance; null before GivePlateToClient and after ShowPolaroid.
    SceneObject* SpawnedParticle() const { return spawnedParticleGO.Get(); }

private:
    Routine PlayEffect();

    TemplatePtr _destroyParticle;
    Ref<SceneObject> spawnedParticleGO;
};

} // namespace voralind
