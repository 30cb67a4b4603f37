// OrdersUIController: the day's order strip on the main menu: "Day {0}" and one figure
// per order of the day, the served ones first, then the waiting ones. An order index
// past the day's count (an old place from disk) shows the whole day served.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace voralind {

class OrdersUIController : public Component {
public:
    static constexpr const char* ServedName = "Served";
    static constexpr const char* WaitingName = "Waiting";

    // Rebuilds the strip for a 0-based day with maxOrderCount orders, currentOrder served.
    void Setup(int day, int maxOrderCount, int currentOrder);
    int ServedCount() const { return _served; }
    int WaitingCount() const { return _waiting; }

    // Authored
    void SetDayText(Text* text) { _dayText = text; }
    // The figures: one picture, tinted served or waiting, figureSize wide with spacing between.
    void SetFigure(SpritePtr sprite, Color served, Color waiting, float figureSize, float spacing);

private:
    Ref<Text> _dayText;
    SpritePtr _sprite;
    Color _servedColor = Color::White();
    Color _waitingColor = Color::White();
    float _figureSize = 60.0f;
    float _spacing = 16.0f;
    int _served = 0;
    int _waiting = 0;
};

} // namespace voralind
