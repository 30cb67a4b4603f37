// The store scene (scene 0): the shop room with its counter and shelves, the main canvas
// (the day, its order strip, the coins and the craft button), the reward canvas with the
// order and day panels, the scene changer's fade, and the progress controller wired to
// them. The game starts here and comes back here after every craft.
#pragma once

namespace voralind {

class Engine;
class LevelChangerScript;

void BuildStoreScene(Engine& engine);
// The scene changer with its full-screen fade, for any scene that leaves through it.
LevelChangerScript* BuildLevelChanger(Engine& engine);

} // namespace voralind
