// SymmetryDrawing: the symmetric stamping engine. Turns one frame's stroke ray into
// stamps along the piece from the previous stamp point, in every symmetry segment of
// the plate, each turned with its segment and with the direction the finger moves.
#pragma once

#include "platform/Core.h"
#include "surface/IDrawingCalculating.h"
#include "surface/IPainterGod.h"

#include <memory>

namespace voralind {

class Material;
class RenderTexture;
class SceneObject;
class Texture;

class SymmetryDrawing {
public:
    SymmetryDrawing(std::unique_ptr<IDrawingCalculating> drawingCalculating, std::unique_ptr<IPainterGod> painterGod);

    // Stamps the frame's piece of stroke and returns the plate point to use as the next
    // previous location (prev_location unchanged when the ray misses the plate).
    // targetTex and brushTexture may be null: the stamps are then placed but not drawn.
    Vector3 DrawFromRay(const Ray& ray, Vector3 prev_location, SceneObject& paintingObject, float angle,
                        int segments_count, RenderTexture* targetTex, Material& passMaterial, Color brushColor,
                        const Texture* brushTexture, Vector3 mouseMovementVelocity, float size);

    // The unsigned angle in radians between two vectors.
    static float GetAngle(Vector2 first, Vector2 second);
    // The unsigned angle in degrees from `from` to `to`, or 360 minus it when `to` lies
    // more than 90 degrees from `right`.
    static float Angle360(Vector3 from, Vector3 to, Vector3 right);

    IDrawingCalculating& Calculator() { return *_drawingCalculating; }

private:
    std::unique_ptr<IDrawingCalculating> _drawingCalculating;
    std::unique_ptr<IPainterGod> _painterGod;
};

} // namespace voralind
