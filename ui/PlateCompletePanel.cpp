/*
 * Plays the star and gift meter sequence and then passes the player to the next reward panel. Show
 * resets the objects and starts two routines side by side: ShowStars pops the stars in, while
 * FillMeter waits for the same length of time before it moves the meter. FillMeter alone decides
 * how the sequence ends, with the gift panel or the Next button. _leaving keeps a tap from
 * switching panels a second time.
 */
#include "ui/PlateCompletePanel.h"

#include <algorithm>
#include <cmath>

namespace voralind {

void PlateCompletePanel::SetStars(std::vector<SceneObject*> stars)
{
    _stars.clear();
    for (SceneObject* star : stars) {
        _stars.emplace_back(star);
    }
}

int PlateCompletePanel::StarCount() const
{
    // In the default rounding mode 2.5 stars give 2 and 3.5 give 4. The upper bound keeps
    // ShowStars inside _stars.
    return std::clamp(int(std::nearbyint(_orderData.OrderStars)), 0, int(_stars.size()));
}

int PlateCompletePanel::ShownStarCount() const
{
    int shown = 0;
    for (const Ref<SceneObject>& star : _stars) {
        const SceneObject* s = star.Get();
        shown += s && s->ActiveSelf() ? 1 : 0;
    }
    return shown;
}

std::string PlateCompletePanel::PercentText(float fill)
{
    // A fill that is NaN or infinite reads as 0%, since converting it to int would be undefined. A
    // fill of 0.126 reads as 13%.
    const float percent = std::isfinite(fill) ? std::nearbyint(fill * 100.0f) : 0.0f;
    return Concat(int(std::clamp(percent, 0.0f, 100.0f)), "%");
}

void PlateCompletePanel::Show()
{
    BaseStoreRewardPanel::Show();
    _leaving = false;
    for (const Ref<SceneObject>& star : _stars) {
        if (SceneObject* s = star.Get()) {
            s->SetActive(false);
        }
    }
    for (const Ref<SceneObject>& object : {_wowText, _nextButton}) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(false);
        }
    }
    // No gift system, or a meter that never moved: nothing to show on it.
    const bool hasMeter = _orderData.GiftCurrentProgress > 0.0f;
    if (SceneObject* meter = _meter.Get()) {
        meter->SetActive(hasMeter);
    }
    StartRoutine(ShowStars());
    StartRoutine(FillMeter());
}

Routine PlateCompletePanel::ShowStars()
{
    co_await WaitSeconds(FirstStarSeconds);
    const int count = StarCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            co_await WaitSeconds(NextStarSeconds);
        }
        // The count was taken before the waits, so _stars must not be replaced by a shorter list
        // while this routine runs.
        if (SceneObject* star = _stars[size_t(i)].Get()) {
            star->SetActive(true);
            if (Animator* animator = star->GetComponent<Animator>()) {
                animator->SetTrigger("_Show");
            }
        }
    }
    if (count > 2) {
        if (SceneObject* wow = _wowText.Get()) {
            wow->SetActive(true);
        }
    }
}

void PlateCompletePanel::SetFill(float fill)
{
    if (Image* image = _fill.Get()) {
        image->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
    if (Text* text = _meterText.Get()) {
        text->SetText(PercentText(fill));
    }
}

// With three stars the wait is 0.9 + 0.4 × 2 = 1.7 s, the moment the last one appears; with one
// star or none it is 0.9 s. This runs even when the meter is hidden, because the Next button
// depends on it.
Routine PlateCompletePanel::FillMeter()
{
    const float start = _orderData.GiftPreviousProgress;
    const float end = _orderData.GiftCurrentProgress;
    SetFill(start);
    // The stars come first: the meter waits for them.
    co_await WaitSeconds(FirstStarSeconds + NextStarSeconds * float(std::max(StarCount() - 1, 0)));
    float fill = start;
    while (fill < end) {
        co_await NextFrame();
        // The min stops a long frame from overshooting. From 0.2 to 0.5 the fill takes 0.6 s; if
        // the end is not above the start, the loop is skipped and the meter stays where it began.
        fill = std::min(fill + MeterPerSecond * Time::DeltaTime(), end);
        SetFill(fill);
    }
    co_await WaitSeconds(AfterFillSeconds);
    StoreRewardCanvasController* canvas = RewardCanvas();
    if (end >= GiftAt && canvas) {
        if (canvas->HasPanel(StoreRewardPanelType::Gift)) {
            // Set before the switch, so that a late OnNextClick cannot open the order panel over
            // the gift.
            _leaving = true;
            canvas->ShowUI(StoreRewardPanelType::Gift);
            co_return;
        }
        Log::Message("ui", "The gift meter is full but there is no gift panel: on to the order");
    }
    if (SceneObject* next = _nextButton.Get()) {
        next->SetActive(true);
    }
}

void PlateCompletePanel::OnNextClick()
{
    if (_leaving) {
        return;
    }
    _leaving = true;
    if (StoreRewardCanvasController* canvas = RewardCanvas()) {
        canvas->ShowUI(StoreRewardPanelType::OrderComplete);
    }
}

} // namespace voralind
