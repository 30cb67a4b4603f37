// MoldingEdgeState: the rim shaping stage (camera MOLDING_EDGE, panel MoldingEdge), run
// after molding for designs with a rim. On entry it points the rim component at the
// plate with the design's symmetry and rim type and shows the swipe hint; the rim
// component ends the stage at full progress. Its exit pays the bar's bonus and 10,
// reports "Shaping", switches the rim component and the plate's touch box off and
// hands over to cutting.
#pragma once

#include "crafting/GameState.h"
#include "crafting/MoldingEdge.h"
#include "crafting/ParticleController.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"

namespace voralind {

class MoldingEdgeState : public GameState {
public:
    MoldingEdgeState();

    void Enter(GameStateParams* params) override;
    GameState* NextState() override;
    // Aborts: the rim component off, the hint hidden.
    void Cancel() override;
    // The end of the stage's gameplay: a celebration, the rim component and the plate's
    // touch box off, the hint hidden.
    void FinishStage();

    // Authored
    void SetProgressBar(SimpleProgressBarUI* bar) { _simpleProgressBar = bar; }
    void SetNextGameState(GameState* next) { _nextGameState = next; }
    void SetMoldingEdge(MoldingEdge* rim) { moldingEdge = rim; }
    void SetSkinnedMeshObj(SceneObject* plate) { skinnedMeshObj = plate; }
    void SetFinger(SceneObject* hint) { _finger = hint; }
    void SetParticleController(ParticleController* effects) { _particleController = effects; }

private:
    Ref<SimpleProgressBarUI> _simpleProgressBar;
    Ref<GameState> _nextGameState;
    Ref<MoldingEdge> moldingEdge;
    Ref<SceneObject> skinnedMeshObj;
    Ref<SceneObject> _finger;
    Ref<ParticleController> _particleController;
    GameStateParams* _params = nullptr; // owned by GameManager; set on entry
};

} // namespace voralind
