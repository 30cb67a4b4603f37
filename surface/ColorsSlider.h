// ColorsSlider: the strip of colour swatches on the painting screen. Tapping a swatch
// gives the painter its colour; dragging scrolls the strip until its last five swatches
// are in view, with growing resistance past either end and a spring back on release.
// The first swatch is selected when the strip starts.
//
// Positions: the strip moves along its own local x; swatches sit _deltaX apart.
#pragma once

#include "platform/Core.h"

#include <vector>

namespace voralind {

class PaintingCameraGod;

class ColorsSlider : public Component {
public:
    static constexpr int VisibleCount = 5;
    static constexpr float PointerScale = 2000.0f; // pointer x is divided by this

    // Drag handlers (the strip's own pointer events and each swatch's).
    void PointerDownUI();
    void PointerUpUI();
    // Selects swatch index: its colour to the painter, its mark shown.
    void Select(int index);
    // A palette chosen while painting: the swatches are made again from colors (the
    // unlocked colours still after them), the strip back at its right end, the first
    // swatch selected.
    void SetPalette(std::vector<Color> colors);

    // Queries
    const std::vector<Color>& Colors() const { return _allColors; }
    const std::vector<Ref<SceneObject>>& Swatches() const { return _swatches; }
    float LeftPos() const { return _leftPos; }
    float RightPos() const { return _rightPos; }
    float StripX() const;
    float Multiplier() const { return _multiplier; }
    bool IsDragging() const { return _drag; }

    // Authored
    void SetColors(std::vector<Color> colors) { _colors = std::move(colors); }
    // The unlocked colour skins' paint colours, appended after the base colours.
    void SetUnlockedColors(std::vector<Color> colors) { _unlockedColors = std::move(colors); }
    // When the strip starts, take the unlocked colours from the scene's skin system:
    // the paint colours of the owned colour skins, in the catalogue's order.
    void SetUnlockedColorsFromSkins(bool fromSkins) { _unlockedFromSkins = fromSkins; }
    // A swatch: an Image, a Button, an EventTrigger and a HideChild selection mark.
    void SetColorTemplate(TemplatePtr swatch) { _colorTemplate = std::move(swatch); }
    void SetCameraGod(PaintingCameraGod* painter);
    void SetDeltaX(float deltaX) { _deltaX = deltaX; }
    float DeltaX() const { return _deltaX; }
    void SetLerpTime(float seconds) { _lerpTime = seconds; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetStripX(float x);
    void BuildSwatches();
    void DestroySwatches();
    Routine SpringBack(float target);

    std::vector<Color> _colors;
    std::vector<Color> _unlockedColors;
    std::vector<Color> _allColors;
    TemplatePtr _colorTemplate;
    Ref<PaintingCameraGod> _cameraGod;
    float _deltaX = 0.15f;
    std::vector<Ref<SceneObject>> _swatches;
    bool _drag = false;
    float _pos = 0.0f;
    float _prevPos = 0.0f;
    float _leftPos = 0.0f;
    float _rightPos = 0.0f;
    float _lerpStart = 0.0f;
    float _lerpTime = 0.1f;
    float _lerpTimePassed = 0.0f;
    float _multiplier = 1.0f;
    bool _started = false;
    bool _unlockedFromSkins = false;
    RoutineHandle _spring;
};

} // namespace voralind
