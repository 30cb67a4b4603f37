// BakeState: the baking stage (camera BAKE, panel Bake). On entry it hides the order's
// photo, readies the stove and plays the timeline that carries the plate into it; the
// stove ends the stage when the bake time is over. Its exit celebrates, reports
// "Baking", stops the timeline, plays the stars sound and settles the craft's stars as
// the mean of the traced score and the stove's stars. Baking pays nothing.
#pragma once

#include "crafting/GameState.h"
#include "crafting/ParticleController.h"
#include "crafting/StoveDoor.h"
#include "platform/Core.h"

namespace voralind {

class BakeState : public GameState {
public:
    BakeState();

    void Enter(GameStateParams* params) override;
    GameState* NextState() override;

    // The settled stars written back to the craft record (0 before the exit).
    float Stars() const { return stars; }
    StoveDoor* Stove() const;
    SceneObject* Timeline() const { return GoToStoveTimeline.Get(); }

    // Authored
    void SetGoToStoveTimeline(SceneObject* timeline) { GoToStoveTimeline = timeline; }
    void SetStoveDoor(SceneObject* door) { stoveDoor = door; }
    void SetNextState(GameState* next) { _nextState = next; }
    void SetPolaroid(SceneObject* photo) { polaroid = photo; }
    void SetParticleController(ParticleController* effects) { _particleController = effects; }

private:
    Ref<SceneObject> GoToStoveTimeline;
    Ref<SceneObject> stoveDoor;
    Ref<GameState> _nextState;
    Ref<SceneObject> polaroid;
    Ref<ParticleController> _particleController;
    GameStateParams* _params = nullptr; // owned by GameManager; set on entry
    float stars = 0.0f;
};

} // namespace voralind
