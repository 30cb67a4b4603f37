// Building blocks of the stand-ins' own screens (the advert, the banner, the consent
// dialog): a canvas above the game's, plain panels, labels and buttons. They survive
// scene loads, as the phone's services draw over whichever screen is up.
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace voralind {

class Button;
class Engine;
class SceneObject;
class Text;

namespace OverlayKit {
// Above every canvas of the game.
constexpr int SortingOrder = 30000;

SceneObject* Canvas(Engine& engine, std::string name, int sortingOrderAbove = 0);
// A coloured rectangle; `blocking` takes the touches that land on it.
SceneObject* Panel(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color, bool blocking);
SceneObject* FullScreen(Engine& engine, std::string name, SceneObject& parent, Color color);
Text* Label(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size, Vector2 position,
            std::string text, float fontSize, Color color);
Button* TextButton(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, Vector2 size,
                   Vector2 position, std::string text, Color color, std::function<void()> onClick);
} // namespace OverlayKit

} // namespace voralind
