// PatternHolder: the root of a pattern template: the patterns in tracing order (each a
// child object with its curve and line mesh, on the "Pattern" layer), the texture they
// are traced into (relief: Normal, colour: MainTex) and the palette their colours index.
// The curves are authored in one symmetry sector of the plate.
//
// Run time: a stage instantiates the template, drapes its lines onto the molded plate
// and widens them (SetWidths), the painting stage shows their colours (ShowColors).
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/IResettable.h"
#include "surface/ISaveable.h"
#include "surface/Pattern.h"
#include "surface/TextureType.h"

#include <optional>
#include <vector>

namespace voralind {

class ColorItemSO;
class InstrumentItemSO;

class PatternHolder : public Component, public ISaveable, public IResettable {
public:
    // Run time
    // Sets every line's half-width, then drapes and rebuilds them all.
    void SetWidths(float roadWidth);
    // Drapes every line onto the plate below it and rebuilds its mesh.
    void ReadjustAll();
    // Rebuilds every line; in a MainTex holder each line's "_BaseColor" becomes its palette colour.
    void ShowColors();
    // Nothing to save at run time: finishes at once.
    Routine SaveAsync(std::string path) override;

    // Authoring
    // One Normal pattern of colour FIRST with DefaultInstrument per child, in order.
    void AddPatterns();
    void SetPatternsTool(const InstrumentItemSO* item);
    void ResetYPositions();
    // Resets every line, then destroys the patterns' objects and empties the list.
    void Reset() override;

    // Properties
    voralind::TextureType TextureType() const { return _textureType; }
    void SetTextureType(voralind::TextureType type) { _textureType = type; }
    Color FillColor() const { return _fillColor; }
    void SetFillColor(Color color) { _fillColor = color; }
    const ColorItemSO* ColorPallette() const { return _colorPallette; }
    void SetColorPallette(const ColorItemSO* palette) { _colorPallette = palette; }
    const InstrumentItemSO* DefaultInstrument() const { return _defaultInstrument; }
    void SetDefaultInstrument(const InstrumentItemSO* instrument) { _defaultInstrument = instrument; }
    void SetPlate(SceneObject* plate) { _plate = plate; }
    const std::vector<Pattern>& Patterns() const { return _patterns; }
    std::vector<Pattern>& Patterns() { return _patterns; }
    void AddPattern(Pattern pattern) { _patterns.push_back(std::move(pattern)); }
    float RoadWidth() const { return _roadWidth; }
    // Only stores the half-width (SetWidths also applies it).
    void SetRoadWidth(float width) { _roadWidth = width; }
    void SetSymmetryCount(int count) { _symmetryCount = count; }
    int SymmetryCount() const { return _symmetryCount; }
    const MaterialPtr& PassMaterial() const { return _passMaterial; }
    void SetPassMaterial(MaterialPtr material) { _passMaterial = std::move(material); }
    // The palette colour of a pattern, or nothing when the palette has no such colour.
    std::optional<Color> PaletteColor(ColorEnum color) const;

private:
    MaterialPtr _passMaterial;
    voralind::TextureType _textureType = voralind::TextureType::Normal;
    Color _fillColor{1.0f, 1.0f, 1.0f, 0.0f};
    const ColorItemSO* _colorPallette = nullptr;
    const InstrumentItemSO* _defaultInstrument = nullptr;
    Ref<SceneObject> _plate;
    std::vector<Pattern> _patterns; // tracing order
    float _roadWidth = 0.05f;
    int32_t _symmetryCount = 0;
};

} // namespace voralind
