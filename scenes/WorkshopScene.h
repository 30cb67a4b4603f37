// The workshop (scene 1): the wheel with the plate, the craft manager and its stages.
// Each stage's objects are built by its own builder (scenes/workshop/*.cpp) on the
// shared WorkshopContext; BuildWorkshop runs them in stage order and wires the
// successors.
#pragma once

#include "crafting/GameStateEnum.h"

#include <map>
#include <vector>

namespace voralind {

class AdsController;
class Engine;
class GameManager;
class GameState;
class InGameCanvasController;
class ParticleController;
class RollPotterWheel;
class SceneObject;
class StartGameState;

// What the stage builders share while the scene is built.
struct WorkshopContext {
    Engine& engine;
    SceneObject* camera = nullptr;
    SceneObject* plate = nullptr;
    SceneObject* states = nullptr; // parent of the stage components' objects
    GameManager* manager = nullptr;
    StartGameState* start = nullptr;
    std::map<GameStateEnum, GameState*> stages; // filled by the stage builders
    InGameCanvasController* canvas = nullptr;   // the stage panels (BuildInGameCanvas)
    ParticleController* celebration = nullptr;  // played when a stage ends (BuildCelebration)
    std::vector<RollPotterWheel*> wheelParts;   // the wheel's spinning parts (BuildPotteryWheel)
    AdsController* ads = nullptr;               // takes the adverts' rewards (BuildSceneServices)
};

void BuildWorkshop(Engine& engine);

} // namespace voralind
