// Pattern: one pattern of a template: the curve the player traces (a Bezier path
// component whose object also carries the line mesh), the instrument it must be traced
// with, its palette colour and what kind of pattern it is.
#pragma once

#include "platform/Core.h"
#include "platform/Path.h"
#include "surface/ColorEnum.h"
#include "surface/PatternType.h"

namespace voralind {

class InstrumentItemSO;
class SceneObject;

class Pattern {
public:
    Pattern() = default;
    // The type stays Normal unless set.
    Pattern(PathCreator* pathObject, const InstrumentItemSO* instrument, ColorEnum color)
        : _pathObject(pathObject), _instrument(instrument), _color(color)
    {
    }

    // The curve; null when the pattern has none (or its object is gone).
    PathCreator* PathObject() const { return _pathObject.Get(); }
    // The curve's object (the line mesh is on it too); null without a curve.
    SceneObject* PathGameObject() const;
    const InstrumentItemSO* Instrument() const { return _instrument; }
    void SetInstrument(const InstrumentItemSO* instrument) { _instrument = instrument; }
    ColorEnum Color() const { return _color; }
    voralind::PatternType PatternType() const { return _patternType; }
    void SetPatternType(voralind::PatternType type) { _patternType = type; }

    // Never true: patterns are traced along their curve, not tested for insideness.
    bool PointIsInsidePoly(Vector3 point) const;

private:
    Ref<PathCreator> _pathObject;
    const InstrumentItemSO* _instrument = nullptr;
    ColorEnum _color = ColorEnum::FIRST;
    voralind::PatternType _patternType = voralind::PatternType::Normal;
};

} // namespace voralind
