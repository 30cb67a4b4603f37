// What the tracing game offers the stroke pipeline: the pattern being traced (for
// snapping and scoring) and the hand-backs of a completed pattern.
#pragma once

#include "platform/Core.h"
#include "surface/PatternType.h"

namespace voralind {

class PatternHolder;

class IDrawPatternGameController {
public:
    virtual ~IDrawPatternGameController() = default;

    // Hand-backs of PatternWorker
    virtual void LoadNext() = 0;          // the completed pattern is done: go to the next
    virtual void AfterFillComplete() = 0; // the fill of a fillable pattern is done

    // The pattern being traced
    virtual voralind::PatternType GetCurrentPatternType() const = 0;
    // A plate point snapped to the current pattern (the curve's closest point; a stamp's
    // spot when within 0.3 of it); unchanged without a pattern.
    virtual Vector3 GetPoint(Vector3 hitpoint) const = 0;
    // Marks the current pattern's nearest unpassed point passed when it lies within radius.
    virtual void MarkPassedSphere(Vector3 hitpoint, float radius) = 0;
    // The template being traced (null when none) and the index of its current pattern.
    virtual voralind::PatternHolder* PatternHolder() const = 0;
    virtual int CurrentIndex() const = 0;
};

} // namespace voralind
