// Auction: the auction panel's numbers. The slider (0..1) picks between the lowest and
// the highest outcome and between the shortest and the longest waiting time; the texts
// show both, and the plate on show turns on its wheel while the panel is up. The
// controls are authored: the slider's value change calls setTotalOutcomeText.
#pragma once

#include "platform/Core.h"

#include <string>
#include <vector>

namespace voralind {

class SkinnedMeshRenderer;
class Slider;
class Text;

class Auction : public Component {
public:
    // Fixed values
    static constexpr float ScorePercentage = 65.0f;
    static constexpr float PriceCoef = 50.0f;
    static constexpr float BaseMinPrice = 100.0f; // minPrice before SetInitialValues
    static constexpr float BaseMaxPrice = 500.0f; // MaxPrice before SetInitialValues
    static constexpr float PriceScale = 201.0f;   // outcomes are the base prices times this
    static constexpr float MinTime = 1800.0f;     // seconds
    static constexpr float MaxTime = 7200.0f;     // seconds

    // Operations (bound to the panel's controls)
    // Prepares the panel for a plate: prices from the base values (the same on every
    // call), the lowest outcome and the shortest time shown, the plate turning, slider 0.
    void SetInitialValues(std::string inputIndex);
    // ScorePercentage × PriceCoef (3250).
    float CalculatePrice() const { return ScorePercentage * PriceCoef; }
    // Outcome and waiting time at the slider's value.
    void CalculateAuctionOutcomeAndRemainingTime();
    // Computes, then shows the rounded outcome with "$" and the time as "hh:mm:ss".
    void setTotalOutcomeText();
    // Starts or stops the potter wheel (an IPlateTurner) on or above the shown plate.
    void RotatePlate(bool rotate);
    // The shown plate's blend-shape weights, index 0 upwards (empty without a plate).
    std::vector<float> ConvertBlendshapesToFloatArray() const;
    void OnSellButtonClicked() {}

    // Values
    const std::string& Index() const { return index; }
    float Price() const { return price; }
    float MinPrice() const { return minPrice; }
    float MaxPrice() const { return _maxPrice; }
    float CalculatedOutcome() const { return _calculatedOutcome; }
    float CalculatedTime() const { return _calculatedTime; }

    // Authored
    void SetMinOutcomeText(Text* text) { MinOutcomeText = text; }
    void SetMaxOutcomeText(Text* text) { MaxOutcomeText = text; }
    void SetTotalOutcomeText(Text* text) { TotalOutcomeText = text; }
    void SetWaitingTimeText(Text* text) { WaitingTimeText = text; }
    void SetOutcomeCoefSlider(Slider* slider) { OutcomeCoefSlider = slider; }
    void SetClayPlateSkinnedMeshRenderer(SkinnedMeshRenderer* renderer) { ClayPlateSkinnedMeshRenderer = renderer; }

    // Texts
    // A number as the panel writes it: whole values without decimals ("20100").
    static std::string FormatNumber(float value);
    // Seconds as two-digit hours, minutes and seconds ("00:30:00"); fractions are dropped.
    static std::string FormatTimeSpan(float seconds);

private:
    float SliderValue() const;

    Ref<Text> MinOutcomeText;
    Ref<Text> MaxOutcomeText;
    Ref<Text> TotalOutcomeText;
    Ref<Text> WaitingTimeText;
    Ref<Slider> OutcomeCoefSlider;
    Ref<SkinnedMeshRenderer> ClayPlateSkinnedMeshRenderer;

    std::string index;
    float price = 0.0f;
    float minPrice = BaseMinPrice;
    float _maxPrice = BaseMaxPrice;
    float _calculatedOutcome = 0.0f;
    float _calculatedTime = 0.0f;
};

} // namespace voralind
