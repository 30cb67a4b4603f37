// RectMask2D: clips everything drawn below it to its rectangle (the screen box around
// it when it is turned), and stops pointer hits outside it. Masks nest by intersection.
#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace voralind {

class RectMask2D : public Component {
public:
    RectMask2D() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(*this); }
    RectMask2D(const RectMask2D&) = default;
};

} // namespace voralind
