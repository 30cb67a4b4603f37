// The calculator behind symmetric stamping: where the stamps of one frame's stroke
// piece go, step by step and segment by segment.
#pragma once

#include "platform/Core.h"
#include "platform/Physics.h"

#include <tuple>
#include <utility>

namespace voralind {

class SceneObject;

class IDrawingCalculating {
public:
    virtual ~IDrawingCalculating() = default;
    // Prepares a frame from this frame's plate hit and the previous stamp point (zero: none).
    virtual void CalculatePrerequisites(const RaycastHit& hit, Vector3 prev_location, SceneObject& paintingObject) = 0;
    // The plate hit of stamp `step` in symmetry segment `segment` (angle: degrees between
    // segments) and whether it may be drawn.
    virtual std::pair<RaycastHit, bool> IsDrawingPossible(const Ray& ray, float angle, SceneObject& paintingObject,
                                                          int step, int segment) = 0;
    // (stamp count, this frame's plate point, its angle about the plate centre in radians).
    virtual std::tuple<int, Vector3, float> GetValues() const = 0;
};

} // namespace voralind
