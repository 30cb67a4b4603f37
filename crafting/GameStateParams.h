// GameStateParams: the craft record, made once per workshop visit by GameManager and
// shared by every stage from its Enter on. Carries the running star score and money.
#pragma once

#include "crafting/GameStateEnum.h"
#include "crafting/IState.h"
#include "data/CraftingObjectSO.h"
#include "platform/Core.h"

#include <memory>
#include <string>

namespace voralind {

class GameStateParams final : public BaseStateParams<GameStateEnum> {
public:
    // Stores the three and loads the crafting object's plate template.
    GameStateParams(const CraftingObjectSO* craftingObject, SceneObject* plate, GameStateEnum currentState);

    SceneObject* Plate() const { return _plate.Get(); }
    // Never placed in the scene: its blend-shape weights are the molding target.
    const TemplatePtr& PlateTemplate() const { return _plateTemplate; }
    const CraftingObjectSO* CraftingObject() const { return _craftingObject; }
    voralind::EdgeTypeEnum EdgeType() const { return _craftingObject->EdgeTypeEnum(); }
    int32_t SymmetryCount() const { return _craftingObject->SymmetryCount(); }
    Color FillColor() const { return _craftingObject->FillColor(); }
    // The design's asset name; it names the plate's save folder.
    const std::string& PlateName() const { return _craftingObject->Name(); }

    GameStateEnum CurrentState() const override { return _stateEnum; }
    void SetCurrentState(GameStateEnum state) override { _stateEnum = state; }
    float Stars() const { return _stars; }
    void SetStars(float stars) { _stars = stars; }
    int32_t Money() const { return money; }
    void AddMoney(int32_t value) { money += value; }

    TemplatePtr LoadNormalPatternTemplate() const { return _craftingObject->LoadNormalTemplate(); }
    TemplatePtr LoadMainTextureTemplate() const { return _craftingObject->LoadMainTextureTemplate(); }

private:
    TemplatePtr _plateTemplate;
    Ref<SceneObject> _plate;
    const CraftingObjectSO* _craftingObject; // never null: GameManager always has a design
    GameStateEnum _stateEnum;
    float _stars = 0.0f;
    int32_t money = 0;
};

} // namespace voralind
