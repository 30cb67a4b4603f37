// The area of the table the instrument's tip may move in (world x and z).
#pragma once

#include "platform/Core.h"

namespace voralind {

class ToolMovementBounds {
public:
    ToolMovementBounds(float top, float left, float bottom, float right)
        : _top(top), _left(left), _bottom(bottom), _right(right)
    {
    }

    // Strictly inside: bottom < z < top and left < x < right.
    bool IsInsideBounds(Vector3 position) const
    {
        return position.z < _top && _left < position.x && _bottom < position.z && position.x < _right;
    }

    float Top() const { return _top; }
    float Left() const { return _left; }
    float Bottom() const { return _bottom; }
    float Right() const { return _right; }

private:
    const float _top;
    const float _left;
    const float _bottom;
    const float _right;
};

} // namespace voralind
