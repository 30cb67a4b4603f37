// CuttingState: the cutting stage (camera CUTTING, panel Cutting). The player traces the
// design's relief template into the molded plate with the knife, through the tracing
// game. On entry the plate becomes hit-testable in its molded shape and the painter
// works on its height texture; on exit the stage pays its bar's bonus and 10, stores
// the stroke score and hands over to painting or, when the design is not painted, to
// baking. The painter is enabled exactly from Enter to NextState.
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

class CuttingState : public GameState {
public:
    static constexpr float LineWidth = 0.07f;
    static constexpr float VfxSeconds = 3.0f;

    CuttingState();

    void Enter(GameStateParams* params) override;
    GameState* NextState() override;

    // The template made on entry (null before).
    voralind::PatternHolder* PatternHolder() const { return _holder.Get(); }

    // Authored
    void SetProgressBar(SimpleProgressBarUI* bar) { _simpleProgressBar = bar; }
    void SetPaintingGameState(GameState* state) { _paintingGameState = state; }
    void SetBakeGameState(GameState* state) { _bakeGameState = state; }
    void SetCameraGod(PaintingCameraGod* painter) { _cameraGod = painter; }
    void SetPatternSpawnPoint(SceneObject* point) { _patternSpawnPoint = point; }
    void SetDrawPatternGame(DrawPatternGame* game) { _drawPatternGame = game; }
    void SetVfx(TemplatePtr sample, SceneObject* spawnPoint);
    void SetDoneButton(SimpleDoneButton* button) { _doneButton = button; }
    void SetParticleController(ParticleController* effects) { _particleController = effects; }

private:
    Ref<SimpleProgressBarUI> _simpleProgressBar;
    Ref<GameState> _paintingGameState;
    Ref<GameState> _bakeGameState;
    Ref<PaintingCameraGod> _cameraGod;
    Ref<SceneObject> _patternSpawnPoint;
    Ref<DrawPatternGame> _drawPatternGame;
    TemplatePtr _vfxSample;
    Ref<SceneObject> _vfxSpawnPoint;
    Ref<SimpleDoneButton> _doneButton;
    Ref<ParticleController> _particleController;
    Ref<voralind::PatternHolder> _holder;
    GameStateParams* _params = nullptr; // owned by GameManager; set on entry
};

} // namespace voralind
