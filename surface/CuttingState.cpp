#include "surface/CuttingState.h"

#include "crafting/CraftAnalytics.h"
#include "crafting/CraftRules.h"
#include "crafting/ParticleController.h"
#include "crafting/SimpleDoneButton.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "services/AdsController.h"
#include "surface/Chip.h"
#include "surface/DrawPatternGame.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PaintingObject.h"
#include "surface/PatternHolder.h"
#include "surface/RendererBaker.h"

#include <exception>

namespace voralind {
namespace {

// Lives on its own object so that the effect outlives nothing but itself.
class DestroyAfterSeconds : public Component {
public:
    explicit DestroyAfterSeconds(float seconds) : _seconds(seconds) {}

protected:
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run()
    {
        co_await WaitSeconds(_seconds);
        Destroy(&GameObject());
    }
    float _seconds;
};

} // namespace

CuttingState::CuttingState()
{
    _cameraPositionEnum = GameStateEnum::CUTTING;
    _inGamePanelType = InGamePanelType::Cutting;
}

void CuttingState::SetVfx(TemplatePtr sample, SceneObject* spawnPoint)
{
    _vfxSample = std::move(sample);
    _vfxSpawnPoint = spawnPoint;
}

void CuttingState::Enter(GameStateParams* params)
{
    // 1. Camera and panel; 2. the chips in the clay's colour, the touch box off.
    GameState::Enter(params);
    _params = params;
    SceneObject* plate = params ? params->Plate() : nullptr;
    if (params) {
        Chip::_color = params->FillColor();
    }
    if (plate) {
        if (auto* box = plate->GetComponent<BoxCollider>()) {
            box->SetEnabled(false);
        }
    }
    // 3. The painter on the plate; 4. cutting goes into the height texture.
    PaintingCameraGod* painter = _cameraGod.Get();
    if (painter) {
        painter->SetEnabled(true);
        painter->SetPaintingObject(plate);
    }
    if (plate) {
        if (auto* surface = plate->GetComponent<PaintingObject>()) {
            surface->SetTarget(TextureType::Normal);
        }
        // 5. The molded shape becomes hit-testable; 6. the wheel's shading stops turning.
        auto* baker = plate->GetComponent<RendererBaker>();
        if (!baker) {
            baker = plate->AddComponent<RendererBaker>();
        }
        baker->BuildOnce();
        if (auto* renderer = plate->GetComponent<SkinnedMeshRenderer>()) {
            if (MaterialPtr material = renderer->SharedMaterial()) {
                material->SetFloat("_Speed", 0.0f);
            }
        }
    }
    // 7. The design's symmetry.
    if (painter && params) {
        painter->SetSymmetry(params->SymmetryCount());
        painter->InitializeSelf();
    }
    // 8. The relief template, draped on the plate, to the tracing game.
    if (!params) {
        return;
    }
    TemplatePtr tmpl = params->LoadNormalPatternTemplate();
    SceneObject* spawn = _patternSpawnPoint.Get();
    SceneObject* root = tmpl ? tmpl->Instantiate(spawn ? &spawn->GetTransform() : nullptr) : nullptr;
    voralind::PatternHolder* holder = root ? root->GetComponent<voralind::PatternHolder>() : nullptr;
    if (!holder) {
        Log::Error("surface", Concat("No relief pattern template for \"", params->PlateName(), "\""));
        return;
    }
    _holder = holder;
    holder->ReadjustAll();
    root->SetActive(true);
    holder->SetWidths(LineWidth);
    if (DrawPatternGame* game = _drawPatternGame.Get()) {
        game->SetProgressBar(_simpleProgressBar.Get());
        game->SetPatternHolder(holder);
    }
}

GameState* CuttingState::NextState()
{
    // Ended by the done control the template is still up.
    if (DrawPatternGame* game = _drawPatternGame.Get()) {
        game->EndTracing();
    }
    // 1. A celebration, the done button away.
    if (ParticleController* effects = _particleController.Get()) {
        effects->PlayRandomParticle();
    }
    if (SimpleDoneButton* button = _doneButton.Get()) {
        button->Hide();
    }
    // 2. The bar's bonus and the stage's own coins; 3. the report.
    const SimpleProgressBarUI* bar = _simpleProgressBar.Get();
    if (_params) {
        _params->AddMoney(bar ? bar->ReceivedBonusMoney() : 0);
        _params->AddMoney(CraftRules::FlatStageMoney);
    }
    try {
        CraftAnalytics::LogStageComplete("Cutting");
    } catch (const std::exception& error) {
        Log::Message("surface", Concat("The stage-complete event call failed: ", error.what()));
    }
    // 4. The finishing effect.
    if (_vfxSample) {
        const SceneObject* point = _vfxSpawnPoint.Get();
        const Vector3 position = point ? point->GetTransform().Position() : Vector3(0.0f);
        const Quaternion rotation = point ? point->GetTransform().Rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        if (SceneObject* vfx = _vfxSample->Instantiate(position, rotation)) {
            vfx->AddComponent<DestroyAfterSeconds>(VfxSeconds);
        }
    }
    // 5. The painter off; 6. the score (reading it starts the next stage's at 3).
    PaintingCameraGod* painter = _cameraGod.Get();
    if (painter) {
        painter->SetEnabled(false);
        if (_params) {
            _params->SetStars(painter->RayController().Stars());
        }
    }
    // 7. The interstitial, from the fourth order on.
    if (AdsController* ads = AdsController::Instance()) {
        ads->ShowInterstitialAd();
    }
    // 8. Painting when the design is painted.
    const bool painted = _params && _params->CraftingObject()->PaintingIsEnabled();
    return painted ? _paintingGameState.Get() : _bakeGameState.Get();
}

} // namespace voralind
