// SkinHandler: dresses a model in the worn skin of its kind when it starts. A tool keeps
// its own material and takes the skin's three mask colours and two maps; a stove or a
// wheel part gets a copy of the skin's material. The skin slot is the renderer's last
// material. With no skin worn (or no skin system) the model keeps its authored look.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"
#include "progress/SkinType.h"

namespace voralind {

class SkinHandler : public Component {
public:
    // The properties an instrument takes from its skin.
    static constexpr const char* MaskColors[] = {"RedMask_Color", "GreenMask_Color", "BlueMask_Color"};
    static constexpr const char* MaskTextures[] = {"AlbedoMap", "MaskMap"};

    // Puts sampleMat into the renderer's last material slot (see above).
    void SwapSkinMaterial(const MaterialPtr& sampleMat);

    // Authored
    SkinType Type() const { return _skinType; }
    void SetType(SkinType type) { _skinType = type; }
    // The renderer to dress; the object's own renderer when not set.
    void SetRenderer(Renderer* renderer) { _renderer = renderer; }



protected:
    void Start() override;

private:
    Renderer* TargetRenderer();

    SkinType _skinType = SkinType::Instrument;
    Ref<Renderer> _renderer;
};

} // namespace voralind
