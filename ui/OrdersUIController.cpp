/*
 * Builds the strip of order figures from nothing on each Setup: the old children are destroyed,
 * the counts are brought into range, and a centred row of images is created under this transform.
 * SetFigure only stores the look, so it has to come before Setup to have an effect.
 */
#include "ui/OrdersUIController.h"

#include <algorithm>

namespace voralind {

void OrdersUIController::SetFigure(SpritePtr sprite, Color served, Color waiting, float figureSize, float spacing)
{
    _sprite = std::move(sprite);
    _servedColor = served;
    _waitingColor = waiting;
    _figureSize = figureSize;
    _spacing = spacing;
}

void OrdersUIController::Setup(int day, int maxOrderCount, int currentOrder)
{
    Transform& strip = GetTransform();
    // Goes from the last child down, so the indices still to visit hold even if Destroy removes a
    // child at once.
    for (int i = strip.ChildCount() - 1; i >= 0; --i) {
        Destroy(&strip.GetChild(i)->GameObject());
    }
    if (Text* text = _dayText.Get()) {
        text->SetText(Concat("Day ", day + 1));
    }
    const int count = std::max(maxOrderCount, 0);
    _served = std::clamp(currentOrder, 0, count);
    _waiting = count - _served;
    // Three figures of 60 with gaps of 16 are 212 wide, with centres at -76, 0 and 76.
    const float width = float(count) * _figureSize + float(std::max(count - 1, 0)) * _spacing;
    for (int i = 0; i < count; ++i) {
        const bool served = i < _served;
        SceneObject* figure = GetEngine().CreateObject(served ? ServedName : WaitingName, &strip);
        figure->SetLayer(LayerMask::UI);
        const float x = -width / 2.0f + _figureSize / 2.0f + float(i) * (_figureSize + _spacing);
        figure->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {_figureSize, _figureSize}, {x, 0.0f});
        auto* image = figure->AddComponent<Image>();
        image->SetSprite(_sprite);
        image->SetColor(served ? _servedColor : _waitingColor);
        image->SetRaycastTarget(false);
    }
}

} // namespace voralind
