// Chip: the clay chip on the cutting tool. This holds the flags the stroke pipeline
// shares with the chips every frame, the chips' colour and the recolouring of a
// tool's chip; the curling and breaking off of the chips build on these.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace voralind {

class Chip : public Component {
public:
    // Shared stroke flags, written by the stroke pipeline each frame:
    static inline bool on_segment = false; // the last symmetric stamp position was drawable
    static inline bool on_plate = false;   // this frame's stroke ray hits the plate
    static inline bool drawing = false;    // the instrument's hold-off is over
    // The chips' colour: the design's fill colour while cutting.
    static inline Color _color = Color::White();

    // Sets "_Albedo" of the shared material of the first mesh renderer among this
    // object's children (the material the chips share) to _color.
    void ChangeColor();

    // Clears the shared flags (a new scene, a test).
    static void ResetFlags();
};

} // namespace voralind
