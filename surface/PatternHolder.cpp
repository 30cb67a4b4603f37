/*
 * Applies width, draping and colour to a template's lines by walking the pattern list and working
 * on the RoadBuilder found on each curve's object. Patterns with no curve or no road are skipped,
 * so one incomplete entry does not stop the walk. The authoring calls refill, edit or empty the
 * same list that the run-time calls read.
 */
#include "surface/PatternHolder.h"

#include "data/ColorItemSO.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "surface/RoadBuilder.h"

namespace voralind {
namespace {

RoadBuilder* RoadOf(const Pattern& pattern)
{
    SceneObject* object = pattern.PathGameObject();
    return object ? object->GetComponent<RoadBuilder>() : nullptr;
}

} // namespace

void PatternHolder::SetWidths(float roadWidth)
{
    _roadWidth = roadWidth;
    for (const Pattern& pattern : _patterns) {
        if (RoadBuilder* road = RoadOf(pattern)) {
            road->SetRoadWidth(roadWidth);
        }
    }
    // Runs after every width is set, so the rebuilt meshes use the new one.
    ReadjustAll();
}

void PatternHolder::ReadjustAll()
{
    for (const Pattern& pattern : _patterns) {
        if (RoadBuilder* road = RoadOf(pattern)) {
            // The line is moved down first, because PathUpdated then rebuilds the mesh from the
            // draped position.
            road->ReAdjustPosition(Vector3(0.0f, -1.0f, 0.0f));
            road->PathUpdated(UpdateType::Default);
        }
    }
}

std::optional<Color> PatternHolder::PaletteColor(ColorEnum color) const
{
    // The enumeration's number is the palette index; without a palette there is no colour.
    return _colorPallette ? _colorPallette->ColorAt(int(color)) : std::nullopt;
}

void PatternHolder::ShowColors()
{
    for (const Pattern& pattern : _patterns) {
        RoadBuilder* road = RoadOf(pattern);
        if (!road) {
            continue;
        }
        road->PathUpdated(UpdateType::MaterialsUpdate);
        // Relief holders stop here: their lines are rebuilt but keep their material's colour.
        if (_textureType != voralind::TextureType::MainTex) {
            continue;
        }
        const std::optional<Color> color = PaletteColor(pattern.Color());
        if (!color) {
            Log::Warning("surface", Concat("Pattern \"", pattern.PathGameObject()->Name(), "\" has no palette colour ",
                                           int(pattern.Color())));
            continue;
        }
        if (auto* renderer = road->GetComponent<MeshRenderer>()) {
            if (MaterialPtr material = renderer->SharedMaterial()) {
                material->SetColor("_BaseColor", *color);
            }
        }
    }
}

Routine PatternHolder::SaveAsync(std::string /*path*/) { co_return; }

void PatternHolder::AddPatterns()
{
    _patterns.clear();
    for (const auto& child : GameObject().Children()) {
        // A child without a PathCreator still gets an entry, so pattern indices match child order.
        _patterns.emplace_back(child->GetComponent<PathCreator>(), _defaultInstrument, ColorEnum::FIRST);
    }
}

void PatternHolder::SetPatternsTool(const InstrumentItemSO* item)
{
    for (Pattern& pattern : _patterns) {
        pattern.SetInstrument(item);
    }
}

void PatternHolder::ResetYPositions()
{
    for (const Pattern& pattern : _patterns) {
        if (RoadBuilder* road = RoadOf(pattern)) {
            road->ResetYPosition();
            road->PathUpdated(UpdateType::Default);
        }
    }
}

void PatternHolder::Reset()
{
    for (const Pattern& pattern : _patterns) {
        if (SceneObject* object = pattern.PathGameObject()) {
            if (auto* resettable = object->GetComponent<IResettable>()) {
                resettable->Reset();
            }
        }
    }
    // The lines were reset above while their objects still existed; entries whose object is
    // already gone are simply popped.
    while (!_patterns.empty()) {
        if (SceneObject* object = _patterns.back().PathGameObject()) {
            GetEngine().DestroyImmediate(object);
        }
        _patterns.pop_back();
    }
}

} // namespace voralind
