// MoldingState: the wheel molding stage (camera MOLDING, panel Molding). On entry it
// shows the hint hand, gives the clay the plate template's shape as its target and
// starts the wheel's sound; the clay ends the stage when it is molded. Its exit pays
// the bar's bonus and 10, reports "Molding", stops the wheel and hands over to rim
// shaping when the design has a rim (symmetry 8 or less), else to cutting.
#pragma once

#include "crafting/GameState.h"
#include "crafting/Molding.h"
#include "crafting/ParticleController.h"
#include "crafting/RollPotterWheel.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"

#include <vector>

namespace voralind {

class MoldingState : public GameState {
public:
    MoldingState();

    void Enter(GameStateParams* params) override;
    GameState* NextState() override;

    // The plate template's copy whose weights the clay is molded to (made on entry,
    // never active); null before.
    SceneObject* TargetObject() const { return _target.Get(); }

    // Authored
    void SetProgressBar(SimpleProgressBarUI* bar) { _simpleProgressBar = bar; }
    void SetShapingState(GameState* shaping) { _shapingState = shaping; }
    void SetCuttingState(GameState* cutting) { _cuttingState = cutting; }
    void SetMolding(Molding* clay) { molding = clay; }
    void SetRollingParts(std::vector<RollPotterWheel*> parts);
    void SetFinger(SceneObject* hint) { _finger = hint; }
    void SetParticleController(ParticleController* effects) { _particleController = effects; }

private:
    SceneObject* MakeTarget();

    Ref<SimpleProgressBarUI> _simpleProgressBar;
    Ref<GameState> _shapingState;
    Ref<GameState> _cuttingState;
    Ref<Molding> molding;
    std::vector<Ref<RollPotterWheel>> _rollingParts;
    Ref<SceneObject> _finger;
    Ref<ParticleController> _particleController;
    GameStateParams* _params = nullptr; // owned by GameManager; set on entry
    Ref<SceneObject> _target;
};

} // namespace voralind
