// The game's scenes, built in code: 0 the store (home), 1 the workshop.
#pragma once

namespace voralind {

class Engine;

inline constexpr int StoreSceneIndex = 0;
inline constexpr int WorkshopSceneIndex = 1;
// The renderer demo (`voralind --demo renderer`).
inline constexpr int RendererDemoSceneIndex = 100;
// The interface demo (`voralind --demo interface`).
inline constexpr int InterfaceDemoSceneIndex = 101;

// Registers every scene's builder with the engine.
void RegisterScenes(Engine& engine);

} // namespace voralind
