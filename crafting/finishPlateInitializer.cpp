/*
 * Builds the plate in one call: template, material with the saved pictures, collider, then the
 * hand-over. The plate later removes itself, so tarelka is a reference that can become null, not
 * ownership. A missing spawn point, mesh or default material does not stop the build.
 */
#include "crafting/finishPlateInitializer.h"

#include "crafting/finishPlateBehaviour.h"
#include "data/CraftingObjectSO.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "progress/SaveSystem.h"

namespace voralind {

void finishPlateInitializer::InstantiatePlate(const CraftingObjectSO* craftingObjectSO)
{
    const TemplatePtr plateTemplate = craftingObjectSO ? craftingObjectSO->LoadPlateTemplate() : nullptr;
    if (!plateTemplate) {
        Log::Warning("crafting", craftingObjectSO ? Concat("No plate template for ", craftingObjectSO->AssetName())
                                                  : std::string("No finished design to hand over"));
        return;
    }
    // 1. The plate under the spawn point.
    SceneObject* spawn = _spawnPointForFinishPlate.Get();
    SceneObject* plate = plateTemplate->Instantiate(spawn ? &spawn->GetTransform() : nullptr);
    tarelka = plate;
    plate->SetTag(FinishTag);
    // 2. Its own material with the saved pictures.
    const std::string& name = craftingObjectSO->AssetName();
    if (auto* mesh = plate->GetComponentInChildren<SkinnedMeshRenderer>()) {
        // The default material is copied because the textures set below belong to this design
        // alone; setting them on the shared one would change it for its other users.
        auto material = _defaultMaterial ? std::make_shared<Material>(*_defaultMaterial)
                                         : std::make_shared<Material>("Plate");
        material->SetTexture("_MainTex", SaveSystem::ImportTexture(name, SaveSystem::ClayTextureType::Main));
        material->SetTexture("_HeightTex", SaveSystem::ImportTexture(name, SaveSystem::ClayTextureType::Height));
        mesh->SetSharedMaterial(std::move(material));
    }
    // 3. A box to touch instead of the mesh.
    if (auto* meshCollider = plate->GetComponent<MeshCollider>()) {
        // Removed at once, so that the plate does not carry both colliders when the box is added.
        GetEngine().DestroyImmediate(meshCollider);
    }
    plate->AddComponent<BoxCollider>(ColliderCenter, ColliderSize);
    // 4. The hand-over, 5. started.
    auto* behaviour = plate->AddComponent<finishPlateBehaviour>();
    behaviour->SetDestroyParticle(_destroyParticle);
    plate->AddComponent<Animator>(plateAnimationController);
    // Must stay last: the call fires the animator's trigger and instantiates the effect straight
    // away, so both the Animator and the effect template have to be in place by then.
    behaviour->GivePlateToClient();
}

} // namespace voralind
