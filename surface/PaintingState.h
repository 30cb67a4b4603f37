// PaintingState: the painting stage (camera PAINT, panel Painting), for designs that are
// painted. The tracing game runs again on the design's colour template, now drawing
// into the plate's colour texture in the brush colour of the moment; on exit the stage
// pays its bar's bonus and 10 and its stroke score replaces the cutting stage's. The
// painter is enabled exactly from Enter to NextState.
#pragma once

#include "crafting/GameState.h"
#include "crafting/ParticleController.h"
#include "crafting/SimpleDoneButton.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "surface/DrawPatternGame.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PatternHolder.h"

namespace voralind {

class PaintingState : public GameState {
public:
    static constexpr float LineWidth = 0.07f;

    PaintingState();

    void Enter(GameStateParams* params) override;
    GameState* NextState() override;

    // The template made on entry (null before).
    voralind::PatternHolder* PatternHolder() const { return _holder.Get(); }

    // Authored
    void SetProgressBar(SimpleProgressBarUI* bar) { _simpleProgressBar = bar; }
    void SetPaintProgressBar(SimpleProgressBarUI* bar) { _paintProgressBar = bar; }
    void SetNextGameState(GameState* state) { _nextGameState = state; }
    void SetCameraGod(PaintingCameraGod* painter) { _cameraGod = painter; }
    void SetPatternSpawnPoint(SceneObject* point) { _patternSpawnPoint = point; }
    void SetDrawPatternGame(DrawPatternGame* game) { _drawPatternGame = game; }
    void SetParticleController(ParticleController* effects) { _particleController = effects; }

private:
    Ref<SimpleProgressBarUI> _simpleProgressBar;
    Ref<SimpleProgressBarUI> _paintProgressBar;
    Ref<GameState> _nextGameState;
    Ref<PaintingCameraGod> _cameraGod;
    Ref<SceneObject> _patternSpawnPoint;
    Ref<DrawPatternGame> _drawPatternGame;
    Ref<ParticleController> _particleController;
    Ref<voralind::PatternHolder> _holder;
    GameStateParams* _params = nullptr; // owned by GameManager; set on entry
};

} // namespace voralind
