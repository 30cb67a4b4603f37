// CraftingObjectSO: one plate design. Names its plate template and its two pattern
// templates (relief, cut in the cutting stage; colour, painted in the painting stage),
// its rim, its symmetry, the colour of its raw clay and whether it is painted. Its
// asset name ("Plate_00") identifies the piece in saves, folders and analytics.
#pragma once

#include "data/DataAssets.h"
#include "data/EdgeTypeEnum.h"
#include "platform/Core.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace voralind {

class CraftingObjectSO : public DataAsset {
public:
    static constexpr std::string_view AssetFolder = "CraftingObjects";

    // Properties
    const std::string& AssetPath() const { return _assetPath; }
    const std::string& MainPatternPath() const { return _mainPattern; }
    void SetMainPatternPath(std::string path) { _mainPattern = std::move(path); }
    const std::string& NormalPatternPath() const { return _normalPattern; }
    void SetNormalPatternPath(std::string path) { _normalPattern = std::move(path); }
    const std::vector<std::string>& PatternInstruments() const { return _patternInstruments; }
    voralind::EdgeTypeEnum EdgeTypeEnum() const { return _edgeTypeEnum; }
    int32_t SymmetryCount() const { return _symmetryCount; }
    Color FillColor() const { return _fillColor; }
    bool PaintingIsEnabled() const { return _paintingIsEnabled; }

    // Templates
    // The template at path after removing every ".tmpl" from it; null when nothing is there.
    static TemplatePtr LoadTemplate(std::string path);
    TemplatePtr LoadPlateTemplate() const { return LoadTemplate(_assetPath); }
    TemplatePtr LoadNormalTemplate() const { return LoadTemplate(_normalPattern); }
    TemplatePtr LoadMainTextureTemplate() const { return LoadTemplate(_mainPattern); }

    // Sets every field at once (the pattern authoring tools).
    void CreateSelfFull(std::string assetPath, std::string mainPattern, std::string normalPattern,
                        std::vector<std::string> patternInstruments, voralind::EdgeTypeEnum edgeTypeEnum,
                        Color fillColor, int32_t symmetryCount, bool paintingIsEnabled);

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_assetPath", &CraftingObjectSO::_assetPath},
                          Json::Field{"_mainPattern", &CraftingObjectSO::_mainPattern},
                          Json::Field{"_normalPattern", &CraftingObjectSO::_normalPattern},
                          Json::Field{"_patternInstruments", &CraftingObjectSO::_patternInstruments},
                          Json::Field{"_edgeTypeEnum", &CraftingObjectSO::_edgeTypeEnum},
                          Json::Field{"_symmetryCount", &CraftingObjectSO::_symmetryCount},
                          Json::Field{"_fillColor", &CraftingObjectSO::_fillColor},
                          Json::Field{"_paintingIsEnabled", &CraftingObjectSO::_paintingIsEnabled}};
    }

private:
    std::string _assetPath;     // plate template, written with ".tmpl"
    std::string _mainPattern;   // colour pattern template
    std::string _normalPattern; // relief pattern template
    std::vector<std::string> _patternInstruments; // instrument names in first-use order
    voralind::EdgeTypeEnum _edgeTypeEnum = voralind::EdgeTypeEnum::NONE;
    int32_t _symmetryCount = 4;
    Color _fillColor{0.93f, 0.80f, 0.70f, 0.0f}; // a light clay tint, alpha 0 (see the paint surface)
    bool _paintingIsEnabled = true;
};

} // namespace voralind
