/*
 * Runs the clay stage from camera move to hand-over. Enter stores the parameters, prepares a
 * hidden copy of the design's plate as the clay's target and then starts the molding. NextState
 * pays, stops the clay, wheel and sound, and picks the following state from the design. Both
 * methods cope with null parameters: there is then no target and no pay, and cutting follows.
 */
#include "crafting/MoldingState.h"

#include "crafting/CraftAnalytics.h"
#include "crafting/CraftRules.h"
#include "crafting/GameManager.h"
#include "crafting/Molding.h"
#include "crafting/ParticleController.h"
#include "crafting/RollPotterWheel.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "services/SoundManager.h"

namespace voralind {

MoldingState::MoldingState()
{
    _cameraPositionEnum = GameStateEnum::MOLDING;
    _inGamePanelType = InGamePanelType::Molding;
}

void MoldingState::SetRollingParts(std::vector<RollPotterWheel*> parts)
{
    _rollingParts.clear();
    for (RollPotterWheel* part : parts) {
        _rollingParts.emplace_back(part);
    }
}

void MoldingState::Enter(GameStateParams* params)
{
    MoveCamera();
    ShowUI();
    _params = params;
    if (SceneObject* hint = _finger.Get()) {
        hint->SetActive(true);
    }
    if (Molding* clay = molding.Get()) {
        clay->SetEnabled(true);
        SceneObject* target = MakeTarget();
        // The argument true includes inactive objects in the search, which is needed because the
        // copy sits under an inactive holder.
        clay->SetTargetSkinnedMesh(target ? target->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr);
        clay->StartMolding();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundLooping(EnumSounds::GonchKrug);
    }
}

// The template is only read, never shown: its copy lives under an inactive holder, so
// nothing of it draws, collides or runs.
SceneObject* MoldingState::MakeTarget()
{
    // A copy that still exists is handed out again, so repeated entries do not pile up holders.
    if (SceneObject* existing = _target.Get()) {
        return existing;
    }
    if (!_params || !_params->PlateTemplate()) {
        Log::Error("crafting", "The design has no plate template to mold the clay to");
        return nullptr;
    }
    SceneObject* holder = GetEngine().CreateObject("Molding Target", &GetTransform());
    // Switched off before the copy is made; the other way round the copy would be live until the
    // holder went inactive.
    holder->SetActive(false);
    _target = _params->PlateTemplate()->Instantiate(&holder->GetTransform());
    return _target.Get();
}

GameState* MoldingState::NextState()
{
    if (ParticleController* effects = _particleController.Get()) {
        effects->PlayRandomParticle();
    }
    if (_params) {
        const SimpleProgressBarUI* bar = _simpleProgressBar.Get();
        _params->AddMoney(bar ? bar->ReceivedBonusMoney() : 0);
        _params->AddMoney(CraftRules::FlatStageMoney);
    }
    CraftAnalytics::LogStageComplete("Molding");
    if (Molding* clay = molding.Get()) {
        // The clay component goes off before its mesh is passed to the manager as the current
        // blend shape.
        clay->SetEnabled(false);
        if (GameManager* manager = GameManager::Instance()) {
            manager->SetCurrentBlendShape(clay->SMesh());
        }
    }
    if (_params && _params->Plate()) {
        auto* renderer = _params->Plate()->GetComponent<SkinnedMeshRenderer>();
        // A missing renderer gives a null material, so either gap skips the speed change.
        if (MaterialPtr material = renderer ? renderer->Material() : nullptr) {
            material->SetFloat("_Speed", 0.0f); // the clay stops looking spun
        }
    }
    for (const Ref<RollPotterWheel>& part : _rollingParts) {
        if (RollPotterWheel* wheel = part.Get()) {
            wheel->SetEnabled(false);
        }
    }
    if (SceneObject* hint = _finger.Get()) {
        hint->SetActive(false);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopLooping();
    }
    // This check has to come before the last line, which dereferences the parameters and their
    // crafting object; with no design to ask, cutting is the default.
    if (!_params) {
        return _cuttingState.Get();
    }
    // By the rim rule, a design of symmetry 8 goes on to shaping and one of 9 straight to cutting.
    return CraftRules::ShapesRim(*_params->CraftingObject()) ? _shapingState.Get() : _cuttingState.Get();
}

} // namespace voralind
