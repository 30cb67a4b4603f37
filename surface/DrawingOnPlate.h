// DrawingOnPlate: where one frame's stamps go. The stroke piece from the previous stamp
// point to this frame's plate point is split into stamps `spacing` apart and repeated
// in every symmetry segment by turning both ends about the plate's vertical axis.
//
// The ends' angles about the centre are unsigned (0 to π from +x), so only a point on
// the half of the plate with z above the centre can be drawn: on the other half every
// stamp of the frame is refused, and the symmetric copies cover that half instead.
#pragma once

#include "surface/IDrawingCalculating.h"

namespace voralind {

class DrawingOnPlate : public IDrawingCalculating {
public:
    // Stamp spacing in world units; set from the instrument in hand.
    static inline float spacing = 0.005f;

    void CalculatePrerequisites(const RaycastHit& hit, Vector3 prev_location, SceneObject& paintingObject) override;
    std::pair<RaycastHit, bool> IsDrawingPossible(const Ray& ray, float angle, SceneObject& paintingObject, int step,
                                                  int segment) override;
    std::tuple<int, Vector3, float> GetValues() const override { return {cut_count, location, current_angle}; }

    // The unsigned angle between two vectors in radians (0 for a zero vector).
    static float GetAngle(Vector2 first, Vector2 second);

private:
    Vector3 location{0.0f};
    float radius = 0.0f;
    float prev_radius = 0.0f;
    Vector2 first_vector{0.0f};
    Vector2 prev_vector{0.0f};
    Vector2 second_vector{100.0f, 0.0f};
    float current_angle = 0.0f;
    float prev_angle = 0.0f;
    int cut_count = 0;
};

} // namespace voralind
