/*
 * Switches the rim component on for one stage, feeds it the design, and on leaving pays, cleans up
 * and names the next state. Enter stores the parameters that NextState pays into, so without a
 * prior Enter nothing is paid. Scene references are checked where they are used, and a missing one
 * skips just its own step.
 */
#include "crafting/MoldingEdgeState.h"

#include "crafting/CraftAnalytics.h"
#include "crafting/CraftRules.h"
#include "crafting/MoldingEdge.h"
#include "crafting/ParticleController.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Physics.h"
#include "platform/Render.h"

namespace voralind {

MoldingEdgeState::MoldingEdgeState()
{
    _cameraPositionEnum = GameStateEnum::MOLDING_EDGE;
    _inGamePanelType = InGamePanelType::MoldingEdge;
}

void MoldingEdgeState::Enter(GameStateParams* params)
{
    MoveCamera();
    ShowUI();
    _params = params;
    if (MoldingEdge* rim = moldingEdge.Get()) {
        rim->SetEnabled(true);
        rim->Init();
        // Null parameters still leave the rim enabled and initialised; it then gets no mesh,
        // symmetry or rim type from here.
        if (_params) {
            if (SceneObject* plate = _params->Plate()) {
                rim->SetSMesh(plate->GetComponent<SkinnedMeshRenderer>());
            }
            rim->SetSymmetry(_params->SymmetryCount());
            rim->SetEdgeType(_params->EdgeType());
        }
    }
    if (SceneObject* hint = _finger.Get()) {
        hint->SetActive(true);
    }
}

GameState* MoldingEdgeState::NextState()
{
    if (_params) {
        // A missing bar counts as a bonus of 0, and the flat pay is added either way.
        const SimpleProgressBarUI* bar = _simpleProgressBar.Get();
        _params->AddMoney(bar ? bar->ReceivedBonusMoney() : 0);
        _params->AddMoney(CraftRules::FlatStageMoney);
    }
    CraftAnalytics::LogStageComplete("Shaping");
    FinishStage();
    return _nextGameState.Get();
}

void MoldingEdgeState::FinishStage()
{
    if (ParticleController* effects = _particleController.Get()) {
        effects->PlayRandomParticle();
    }
    if (MoldingEdge* rim = moldingEdge.Get()) {
        rim->SetEnabled(false);
    }
    // The touch box is found on the authored object, while Enter takes the renderer from the
    // parameters' plate.
    if (SceneObject* plate = skinnedMeshObj.Get()) {
        if (auto* box = plate->GetComponent<BoxCollider>()) {
            box->SetEnabled(false);
        }
    }
    if (SceneObject* hint = _finger.Get()) {
        hint->SetActive(false);
    }
}

// Pays and reports nothing, plays no effect and leaves the touch box as it was, unlike
// FinishStage.
void MoldingEdgeState::Cancel()
{
    if (MoldingEdge* rim = moldingEdge.Get()) {
        rim->SetEnabled(false);
    }
    if (SceneObject* hint = _finger.Get()) {
        hint->SetActive(false);
    }
}

} // namespace voralind
