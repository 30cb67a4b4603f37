// PlateCompletePanel: the first reward panel after an order: the plate's stars pop in
// one by one (the first after 0.9 s, then every 0.4 s; "WOW" above two), and the gift
// meter fills from before to after this order at half a meter a second. A second after
// the fill the Next button comes; a meter at 0.99 or more opens the gift panel instead
// (the order panel when there is none). The star count is the order's stars rounded
// half to even, at most the star objects there are (an advert can add more stars).
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "ui/StoreRewardCanvasController.h"

#include <vector>

namespace voralind {

class PlateCompletePanel : public BaseStoreRewardPanel {
public:
    static constexpr float FirstStarSeconds = 0.9f;
    static constexpr float NextStarSeconds = 0.4f;
    static constexpr float MeterPerSecond = 0.5f;
    static constexpr float AfterFillSeconds = 1.0f;
    static constexpr float GiftAt = 0.99f;

    PlateCompletePanel() { SetPanelType(StoreRewardPanelType::PlateComplete); }
    void Show() override;
    void OnNextClick();

    // The stars this order shows, and those popped in so far.
    int StarCount() const;
    int ShownStarCount() const;
    // "{0}%" of the fill, rounded half to even, 0..100.
    static std::string PercentText(float fill);

    // Authored
    void SetStars(std::vector<SceneObject*> stars);
    void SetWowText(SceneObject* wow) { _wowText = wow; }
    void SetMeter(SceneObject* meter, Image* fill, Text* text) { _meter = meter, _fill = fill, _meterText = text; }
    void SetNextButton(SceneObject* next) { _nextButton = next; }

private:
    Routine ShowStars();
    Routine FillMeter();
    void SetFill(float fill);

    std::vector<Ref<SceneObject>> _stars;
    Ref<SceneObject> _wowText;
    Ref<SceneObject> _meter;
    Ref<Image> _fill;
    Ref<Text> _meterText;
    Ref<SceneObject> _nextButton;
    bool _leaving = false;
};

} // namespace voralind
