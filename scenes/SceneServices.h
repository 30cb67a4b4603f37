// The device services' components of a scene: the advertising controller, the analytics
// and publisher start-ups (one per process: later copies destroy themselves), and in the
// store the come-back reminder. The publisher start-up asks for consent first unless the
// service settings say otherwise.
#pragma once

namespace voralind {

class AdsController;
class Engine;

enum class SceneServicesKind { Store, Workshop };

// The scene's advertising controller, for the builders that wire its reward targets.
AdsController* BuildSceneServices(Engine& engine, SceneServicesKind kind);

} // namespace voralind
