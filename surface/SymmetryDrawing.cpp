/*
 * Turns one stroke ray into brush stamps. DrawFromRay finds the plate under the ray, lets the
 * calculator divide the way from the previous location into steps, then asks it for the hit in
 * each symmetry segment and passes the usable ones to the painter. The caller must feed the
 * returned location into the next call. Along the way it sets the shared flags in Chip that
 * ToolController reads for its sound.
 */
#include "surface/SymmetryDrawing.h"

#include "platform/Core.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "surface/Chip.h"
#include "surface/DrawingOnPlate.h"

namespace voralind {

SymmetryDrawing::SymmetryDrawing(std::unique_ptr<IDrawingCalculating> drawingCalculating,
                                 std::unique_ptr<IPainterGod> painterGod)
    : _drawingCalculating(std::move(drawingCalculating)), _painterGod(std::move(painterGod))
{
}

float SymmetryDrawing::GetAngle(Vector2 first, Vector2 second) { return DrawingOnPlate::GetAngle(first, second); }

// With from and right both +x, a direction 60 degrees away gives 60 and one 135 degrees away gives
// 225.
float SymmetryDrawing::Angle360(Vector3 from, Vector3 to, Vector3 right)
{
    const float angle = Angle(from, to);
    return Angle(right, to) > 90.0f ? 360.0f - angle : angle;
}

Vector3 SymmetryDrawing::DrawFromRay(const Ray& ray, Vector3 prev_location, SceneObject& paintingObject, float angle,
                                     int segments_count, RenderTexture* targetTex, Material& passMaterial,
                                     Color brushColor, const Texture* brushTexture, Vector3 mouseMovementVelocity,
                                     float size)
{
    RaycastHit hit;
    Chip::on_plate = Physics::Raycast(ray, hit, 30.0f, LayerMask::Bit(LayerMask::Tarelkas));
    if (!Chip::on_plate) {
        return prev_location;
    }
    _drawingCalculating->CalculatePrerequisites(hit, prev_location, paintingObject);
    const auto [count, location, currentAngle] = _drawingCalculating->GetValues();
    (void)currentAngle;

    // The stamp turns with the finger: its direction of travel from +x.
    const Vector3 right(1.0f, 0.0f, 0.0f);
    const float movementAngle = Angle360(right, mouseMovementVelocity, right);
    const bool canStamp = targetTex && brushTexture;
    const float width = canStamp ? float(targetTex->Width()) : 0.0f;
    const float height = canStamp ? float(targetTex->Height()) : 0.0f;
    if (canStamp) {
        passMaterial.SetColor(StampProperties::Color, brushColor);
    }
    for (int step = 0; step < count; ++step) {
        for (int segment = 0; segment < segments_count; ++segment) {
            const auto [hit2, possible] = _drawingCalculating->IsDrawingPossible(ray, angle, paintingObject, step, segment);
            Chip::on_segment = possible;
            if (!possible || !hit2.collider || !canStamp) {
                continue;
            }
            // Turns the hit, the stamp's centre, into its left column and top row: at 0.5 on a
            // 1024 texture with size 64, x is 480 and y is 544. The clamp pushes stamps inwards at
            // the left and top edges; at the right and bottom they may hang over.
            const int x = int(Mathf::Clamp(hit2.textureCoord.x * width - size / 2.0f, 0.0f, width));
            const int y = int(Mathf::Clamp(hit2.textureCoord.y * height + size / 2.0f, 0.0f, height));
            const float rotation = movementAngle - 135.0f - float(segment) * angle;
            _painterGod->PaintSourceToDest(*brushTexture, *targetTex, x, y, passMaterial, rotation, size);
        }
    }
    return location;
}

} // namespace voralind
