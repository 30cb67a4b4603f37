/*
 * At start the worn skin of the handler's kind is looked up and its material goes to
 * SwapSkinMaterial, which edits the renderer's material list and hands the whole list back. The
 * look-up needs SkinSystem::Instance(), so the skin system must have run its Awake first. When a
 * link in that chain is missing, a warning is logged and the renderer is left as it is.
 */
#include "progress/SkinHandler.h"

#include "progress/SkinItemSO.h"
#include "progress/SkinSystem.h"

namespace voralind {

Renderer* SkinHandler::TargetRenderer()
{
    if (Renderer* renderer = _renderer.Get()) {
        return renderer;
    }
    return GameObject().GetComponent<Renderer>();
}

void SkinHandler::Start()
{
    const SkinSystem* skins = SkinSystem::Instance();
    const SkinItemSO* skin = skins ? skins->GetEquippedSkin(_skinType) : nullptr;
    MaterialPtr look = skin ? skin->Skin() : nullptr;
    if (!look) {
        Log::Warning("skins", Concat("Could not load skin for type: ", int32_t(_skinType)));
        return;
    }
    SwapSkinMaterial(look);
}

void SkinHandler::SwapSkinMaterial(const MaterialPtr& sampleMat)
{
    Renderer* renderer = TargetRenderer();
    if (!renderer || !sampleMat) {
        Log::Warning("skins", Concat("No renderer or material to dress ", GameObject().Name(), " with"));
        return;
    }
    std::vector<MaterialPtr> materials = renderer->Materials();
    if (materials.empty()) {
        Log::Warning("skins", Concat(GameObject().Name(), " has no material slot for its skin"));
        return;
    }
    MaterialPtr& slot = materials.back();
    if (_skinType == SkinType::Instrument) {
        for (const char* name : MaskColors) {
            slot->SetColor(name, sampleMat->GetColor(name));
        }
        for (const char* name : MaskTextures) {
            slot->SetTexture(name, sampleMat->GetTexture(name));
        }
    } else {
        // A copy, since SkinItemSO::Skin() hands the same material to every caller; later changes
        // here stay with this model.
        slot = std::make_shared<Material>(*sampleMat);
    }
    renderer->SetSharedMaterials(std::move(materials));
}

} // namespace voralind
