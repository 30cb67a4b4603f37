// The game's scenes, built in code: 0 the store (home), 1 the workshop.
#pragma once

namespace voralind {

class Engine;

inline constexpr int StoreSceneIndex = 0;
inline constexpr int WorkshopSceneIndex = 1;

// Registers every scene's builder with the engine.
void RegisterScenes(Engine& engine);

} // namespace voralind
