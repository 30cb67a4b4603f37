/*
 * Turns authored template paths into loaded templates, and fills a design in memory without a
 * file.
 */
#include "data/CraftingObjectSO.h"

#include "platform/Assets.h"

namespace voralind {

TemplatePtr CraftingObjectSO::LoadTemplate(std::string path)
{
    const std::string extension(TemplateFiles::Extension);
    // The search resumes at the cut, not past it, so adjacent copies all go: "a.tmpl.tmpl" becomes
    // "a.tmpl", then "a".
    for (size_t at = path.find(extension); at != std::string::npos; at = path.find(extension, at)) {
        path.erase(at, extension.size());
    }
    return Resources::LoadTemplate(path);
}

// Replaces the authored fields but not the asset name, which SetName gives separately.
void CraftingObjectSO::CreateSelfFull(std::string assetPath, std::string mainPattern, std::string normalPattern,
                                      std::vector<std::string> patternInstruments, voralind::EdgeTypeEnum edgeTypeEnum,
                                      Color fillColor, int32_t symmetryCount, bool paintingIsEnabled)
{
    _assetPath = std::move(assetPath);
    _mainPattern = std::move(mainPattern);
    _normalPattern = std::move(normalPattern);
    _patternInstruments = std::move(patternInstruments);
    _edgeTypeEnum = edgeTypeEnum;
    _fillColor = fillColor;
    _symmetryCount = symmetryCount;
    _paintingIsEnabled = paintingIsEnabled;
}

} // namespace voralind
