// GameManager: owns the craft of one piece in the workshop scene. When it starts it
// picks the design (the current order's, else the authored default), gives the plate
// its paint surface, makes the craft record and runs the stage machine from the start
// stage. Stages end through Next(). One per workshop scene (Instance()).
#pragma once

#include "crafting/GameStateMachine.h"
#include "crafting/GameStateParams.h"
#include "crafting/IPlateSurface.h"
#include "platform/Core.h"
#include "platform/Render.h"

#include <functional>
#include <memory>

namespace voralind {

class GameManager : public Component {
public:
    static GameManager* Instance() { return _instance; }

    // Advances the craft: the current stage's exit work, then the successor's Enter.
    void Next();
    // The paint surface component InitializePlate adds to the plate (PaintingObject in
    // the workshop).
    template <typename Surface> void UsePlateSurface()
    {
        _surfaceMaker = [](SceneObject& plate) -> IPlateSurface* { return plate.AddComponent<Surface>(); };
    }
    // Gives the plate its paint surface for the design: the UsePlateSurface component, the plate
    // material's "_MainColor" white, and two 2048² textures in the design's fill colour.
    void InitializePlate(const CraftingObjectSO* craftingObjectSo);

    // Properties
    SceneObject* Plate() const { return _plate.Get(); }
    void SetPlate(SceneObject* plate) { _plate = plate; }
    GameState* StartState() const { return _startState.Get(); }
    void SetStartState(GameState* state) { _startState = state; }
    const CraftingObjectSO* PlateCrafting() const { return _plateCrafting; }
    void SetPlateCrafting(const CraftingObjectSO* design) { _plateCrafting = design; }
    GameStateParams* Params() const { return _params.get(); }
    GameStateMachine* StateMachine() const { return _stateMachine.get(); }
    SkinnedMeshRenderer* CurrentBlendShape() const { return _currentBlendShape.Get(); }
    void SetCurrentBlendShape(SkinnedMeshRenderer* molded) { _currentBlendShape = molded; }
    const CraftingObjectSO* TargetObject() const { return _targetObject; }
    void SetTargetObject(const CraftingObjectSO* design) { _targetObject = design; }
    SceneObject* CurrentPlateExample() const { return plateExampleGO.Get(); }
    void SetCurrentPlateExample(SceneObject* example) { plateExampleGO = example; }

    static constexpr int SurfaceSize = 2048;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline GameManager* _instance = nullptr;

    Ref<SceneObject> _plate;
    Ref<GameState> _startState;
    const CraftingObjectSO* _plateCrafting = nullptr; // the authored default design
    std::unique_ptr<GameStateMachine> _stateMachine;
    std::unique_ptr<GameStateParams> _params;
    Ref<SkinnedMeshRenderer> _currentBlendShape;
    const CraftingObjectSO* _targetObject = nullptr;
    Ref<SceneObject> plateExampleGO;
    std::function<IPlateSurface*(SceneObject& plate)> _surfaceMaker; // null: no surface (logged)
};

} // namespace voralind
