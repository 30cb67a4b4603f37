// finishPlateInitializer: in the store scene, rebuilds the finished plate of an order
// from the plate store and hands it to the customer: a new plate of the design's
// template under the spawn point, tagged "Finish", wearing a copy of the default
// material with the saved colour and height pictures, with a box collider instead of its
// mesh collider, an animator and a finishPlateBehaviour that plays the hand-over.
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

class CraftingObjectSO;

class finishPlateInitializer : public Component {
public:
    static constexpr const char* FinishTag = "Finish";
    static constexpr Vector3 ColliderCenter{0.0f, 0.01f, 0.08f};
    static constexpr Vector3 ColliderSize{1.0f, 1.0f, 0.2f};

    // Makes the plate of this design and starts its hand-over; nothing (with a warning)
    // when the design or its template is missing.
    void InstantiatePlate(const CraftingObjectSO* craftingObjectSO);

    // The plate made last; null before, and once it has removed itself.
    SceneObject* Tarelka() const { return tarelka.Get(); }

    // Authored
    void SetSpawnPoint(SceneObject* spawnPoint) { _spawnPointForFinishPlate = spawnPoint; }
    void SetPlateAnimationController(AnimatorControllerPtr controller) { plateAnimationController = std::move(controller); }
    void SetDestroyParticle(TemplatePtr effect) { _destroyParticle = std::move(effect); }
    void SetDefaultMaterial(MaterialPtr material) { _defaultMaterial = std::move(material); }

private:
    Ref<SceneObject> _spawnPointForFinishPlate;
    AnimatorControllerPtr plateAnimationController;
    TemplatePtr _destroyParticle;
    MaterialPtr _defaultMaterial;
    Ref<SceneObject> tarelka;
};

} // namespace voralind
