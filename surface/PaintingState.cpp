#include "surface/PaintingState.h"

#include "crafting/CraftAnalytics.h"
#include "crafting/CraftRules.h"
#include "crafting/ParticleController.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "surface/DrawPatternGame.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PaintingObject.h"
#include "surface/PatternHolder.h"

#include <exception>

namespace voralind {

PaintingState::PaintingState()
{
    _cameraPositionEnum = GameStateEnum::PAINT;
    _inGamePanelType = InGamePanelType::Painting;
}

void PaintingState::Enter(GameStateParams* params)
{
    // 1. Camera and panel; 2. the painter on, a fresh undo history (plate and symmetry
    // stay as cutting left them).
    GameState::Enter(params);
    _params = params;
    PaintingCameraGod* painter = _cameraGod.Get();
    if (painter) {
        painter->SetEnabled(true);
        if (DrawCommandBuffer* buffer = painter->CommandBuffer()) {
            buffer->ReleaseAll();
        }
    }
    if (!params) {
        return;
    }
    // 3. The colour template, its lines in their colours.
    TemplatePtr tmpl = params->LoadMainTextureTemplate();
    SceneObject* spawn = _patternSpawnPoint.Get();
    SceneObject* root = tmpl ? tmpl->Instantiate(spawn ? &spawn->GetTransform() : nullptr) : nullptr;
    voralind::PatternHolder* holder = root ? root->GetComponent<voralind::PatternHolder>() : nullptr;
    if (!holder) {
        Log::Error("surface", Concat("No colour pattern template for \"", params->PlateName(), "\""));
        return;
    }
    _holder = holder;
    holder->SetWidths(LineWidth);
    root->SetActive(true);
    holder->ShowColors();
    // 4. Painting goes into the colour texture (before the first stroke's snapshot).
    if (SceneObject* plate = params->Plate()) {
        if (auto* surface = plate->GetComponent<PaintingObject>()) {
            surface->SetTarget(TextureType::MainTex);
        }
    }
    DrawPatternGame* game = _drawPatternGame.Get();
    if (game) {
        // 5. The painting bar, then the template.
        game->SetProgressBar(_paintProgressBar.Get());
        game->SetPatternHolder(holder);
        game->PatternHolderSetVisibility(true);
    }
    if (painter && !holder->Patterns().empty()) {
        painter->SetTool(holder->Patterns().front().Instrument());
    }
}

GameState* PaintingState::NextState()
{
    // Ended by the done control the template is still up.
    if (DrawPatternGame* game = _drawPatternGame.Get()) {
        game->EndTracing();
    }
    if (ParticleController* effects = _particleController.Get()) {
        effects->PlayRandomParticle();
    }
    const SimpleProgressBarUI* bar = _simpleProgressBar.Get();
    if (_params) {
        _params->AddMoney(bar ? bar->ReceivedBonusMoney() : 0);
        _params->AddMoney(CraftRules::FlatStageMoney);
    }
    try {
        CraftAnalytics::LogStageComplete("Painting");
    } catch (const std::exception& error) {
        Log::Message("surface", Concat("The stage-complete event call failed: ", error.what()));
    }
    // The painting score replaces the cutting score.
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        if (_params) {
            _params->SetStars(painter->RayController().Stars());
        }
        painter->SetEnabled(false);
    }
    return _nextGameState.Get();
}

} // namespace voralind
