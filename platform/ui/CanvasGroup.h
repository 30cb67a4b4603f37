// CanvasGroup: fades and gates a whole branch of the interface. Its alpha multiplies the
// alpha of every graphic below it (groups multiply down the hierarchy); with Interactable
// off no selectable below reacts, and with BlocksRaycasts off nothing below takes the
// pointer (it passes through to what lies behind, or to the 3D world).
#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace voralind {

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Products over the enabled groups at and above object.
    static float GroupAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
    CanvasGroup(const CanvasGroup&) = default;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace voralind
