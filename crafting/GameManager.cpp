/*
 * Prepares the plate and sets a craft going. Start resolves the design, hands it to
 * InitializePlate and GameStateParams, then seeds GameStateMachine and calls Next(), which passes
 * the same record to each stage it enters.
 */
#include "crafting/GameManager.h"

#include "platform/Core.h"
#include "progress/MegaGameData.h"

namespace voralind {

void GameManager::Awake() { _instance = this; }

void GameManager::OnDestroy()
{
    // A newer manager's Awake may already have taken the slot, so only the holder clears it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameManager::Start()
{
    // 1. The current order's design replaces the authored default.
    if (const auto& order = MegaGameData::PlateInfo(); order && order->CraftingObjectSo) {
        _plateCrafting = order->CraftingObjectSo;
    }
    // Without this stop GameStateParams would dereference a null design. _stateMachine stays null
    // here, so Next() does nothing.
    if (!_plateCrafting || !_plate) {
        Log::Error("crafting", "The workshop has no plate or no design to craft");
        return;
    }
    // 2. The paint surface, 3. the craft record, 4. the machine at the start stage.
    InitializePlate(_plateCrafting);
    _params = std::make_unique<GameStateParams>(_plateCrafting, _plate.Get(), GameStateEnum::START);
    _stateMachine = std::make_unique<GameStateMachine>();
    // SetCurrent does not call Enter, so the start stage contributes only its NextState() work,
    // run by the Next() below.
    _stateMachine->SetCurrent(_startState.Get());
    // 5. Into the first working stage.
    Next();
}

void GameManager::Next()
{
    if (_stateMachine) {
        _stateMachine->NextState(_params.get());
    }
}

void GameManager::InitializePlate(const CraftingObjectSO* craftingObjectSo)
{
    SceneObject* plate = _plate.Get();
    if (!plate || !craftingObjectSo) {
        return;
    }
    // This return skips only the surface: Start still goes on to run the stages.
    if (!_surfaceMaker) {
        Log::Error("crafting", "The workshop has no paint surface for the plate");
        return;
    }
    IPlateSurface* surface = _surfaceMaker(*plate);
    if (Renderer* renderer = plate->GetComponent<Renderer>()) {
        if (MaterialPtr material = renderer->Material()) {
            material->SetColor("_MainColor", Color::White());
        }
    }
    surface->CreateTextures(SurfaceSize, SurfaceSize, craftingObjectSo->FillColor());
}

} // namespace voralind
