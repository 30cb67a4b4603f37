/*
 * Turns the slider's position into an outcome and a waiting time and writes both to the panel's
 * texts. SetInitialValues has to run first, because it scales the price bounds that later
 * calculations interpolate between. Scene references are looked up at each use, and a missing
 * text, slider or plate is skipped, not treated as an error.
 */
#include "progress/Auction.h"

#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "progress/IPlateTurner.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace voralind {
namespace {

constexpr std::string_view kWaitingTime = "WAITING TIME:\n";

void Show(const Ref<Text>& text, std::string value)
{
    if (Text* t = text.Get()) {
        t->SetText(std::move(value));
    }
}

} // namespace

std::string Auction::FormatNumber(float value)
{
    char buffer[64];
    // Whole values in full ("1000000", not "1e+06"); others in their shortest form.
    const bool whole = std::isfinite(value) && std::fabs(value) < 1e15f && std::trunc(value) == value;
    // Adding 0.0 turns negative zero into plain zero, so it prints as "0" and not "-0". Infinities
    // and NaN take the shortest form.
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, double(value) + 0.0,
                                              std::chars_format::fixed, 0)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Auction::FormatTimeSpan(float seconds)
{
    // Zero, negative and NaN input all fail the test and give 00:00:00. Hours do not wrap at 24;
    // 4500 seconds gives 01:15:00.
    const long long whole = seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return buffer;
}

float Auction::SliderValue() const
{
    const Slider* slider = OutcomeCoefSlider.Get();
    // Without a slider the panel falls back to the lowest outcome and the shortest time.
    return slider ? slider->Value() : 0.0f;
}

void Auction::SetInitialValues(std::string inputIndex)
{
    index = std::move(inputIndex);
    price = CalculatePrice();
    // From the base values each time: the panel opens once per plate.
    minPrice = BaseMinPrice * PriceScale;
    _maxPrice = BaseMaxPrice * PriceScale;
    const std::string minText = FormatNumber(minPrice) + "$";
    Show(MinOutcomeText, minText);
    Show(MaxOutcomeText, FormatNumber(_maxPrice) + "$");
    Show(TotalOutcomeText, minText);
    Show(WaitingTimeText, Concat(kWaitingTime, FormatTimeSpan(MinTime)));
    CalculateAuctionOutcomeAndRemainingTime();
    RotatePlate(true);
    if (Slider* slider = OutcomeCoefSlider.Get()) {
        slider->SetValue(0.0f);
    }
}

void Auction::CalculateAuctionOutcomeAndRemainingTime()
{
    const float coef = SliderValue();
    // Linear between the bounds: at 0.5, with bounds 20100 and 100500, the outcome is 60300 and
    // the time is 1800 + 5400 * 0.5 = 4500 seconds.
    _calculatedOutcome = minPrice + coef * (_maxPrice - minPrice);
    _calculatedTime = MinTime + (MaxTime - MinTime) * coef;
}

void Auction::setTotalOutcomeText()
{
    CalculateAuctionOutcomeAndRemainingTime();
    // Halves go to the even neighbour in the default rounding mode, so 20100.5 shows as 20100.
    // Only the text is rounded; the stored outcome keeps its fraction.
    Show(TotalOutcomeText, FormatNumber(std::nearbyint(_calculatedOutcome) + 0.0f) + "$");
    Show(WaitingTimeText, Concat(kWaitingTime, FormatTimeSpan(_calculatedTime)));
}

void Auction::RotatePlate(bool rotate)
{
    const SkinnedMeshRenderer* plate = ClayPlateSkinnedMeshRenderer.Get();
    if (IPlateTurner* wheel = plate ? plate->GetComponentInParent<IPlateTurner>() : nullptr) {
        wheel->SetTurning(rotate);
    }
}

std::vector<float> Auction::ConvertBlendshapesToFloatArray() const
{
    std::vector<float> weights;
    if (const SkinnedMeshRenderer* renderer = ClayPlateSkinnedMeshRenderer.Get()) {
        weights.reserve(size_t(renderer->BlendShapeCount()));
        for (int i = 0; i < renderer->BlendShapeCount(); ++i) {
            weights.push_back(renderer->GetBlendShapeWeight(i));
        }
    }
    return weights;
}

} // namespace voralind
