/*
 * Decides each drawing frame whether the instrument points at the line, beside it or at nothing,
 * and returns a snapped ray, the plain ray or the no-draw ray to match. Crossing the line's edge
 * costs one frame without drawing. Penalties come off a running star score and are also summed on
 * the side so that Undo() can give them back; that sum restarts with a new stroke and when the
 * stroke leaves the line.
 */
#include "surface/RayController.h"

#include "data/ColorItemSO.h"
#include "platform/Core.h"
#include "platform/Physics.h"
#include "surface/IDrawPatternGameController.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PatternHolder.h"
#include "surface/ToolController.h"

namespace voralind {
namespace {

constexpr float CastDistance = 30.0f;
constexpr float SnapDownDistance = 10.0f;
constexpr float LinePassRadius = 0.025f;
constexpr float StampPassRadius = 0.07f;
constexpr float StepPenalty = 0.01f;
constexpr float StepLength2 = 2.5e-5f; // 0.005²

uint32_t PatternMask() { return LayerMask::Bit(LayerMask::Pattern); }
uint32_t PlateMask() { return LayerMask::Bit(LayerMask::Tarelkas); }

} // namespace

Ray RayController::CheckRay(Vector3 prev_location)
{
    voralind::ToolController* controller = _toolContoller.Get();
    if (!controller) {
        return NoDrawRay();
    }
    const Ray ray = controller->GetRay();
    IDrawPatternGameController* game = _patternGame.Get();
    RaycastHit hit;
    const bool isStamp = game && game->GetCurrentPatternType() == PatternType::Stamp;
    // The line is tested before the plate, so a hit on it wins even though the plate lies beneath.
    if (Physics::Raycast(ray, hit, CastDistance, PatternMask())) {
        if (isStamp) {
            // A stamp draws in one frame per touch: a touch on its spot's outline lands
            // on the spot like any other, rather than spending that frame on arriving.
            return StampRay(ray, hit.point);
        }
        if (!_isLastPattern) {
            // The stroke has just arrived on the line.
            _isLastPattern = true;
            return BreakStroke(prev_location);
        }
        const Vector3 p = game ? game->GetPoint(hit.point) : hit.point;
        if (game) {
            game->MarkPassedSphere(p, LinePassRadius);
        }
        RaycastHit below;
        // The snapped point may float above the plate, so a cast straight down finds where the ray
        // should land. With no plate within 10 units the plain ray is used.
        if (Physics::Raycast(Ray(p, Vector3(0.0f, -1.0f, 0.0f)), below, SnapDownDistance, PlateMask())) {
            return Ray(ray.origin, below.point - ray.origin);
        }
        return ray;
    }
    if (Physics::Raycast(ray, hit, CastDistance, PlateMask())) {
        if (isStamp) {
            return StampRay(ray, hit.point);
        }
        if (_isLastPattern) {
            // The stroke has just left the line.
            _isLastPattern = false;
            // From here Undo() gives back only what is charged after leaving the line.
            _mistakeStored = 0.0f;
            return BreakStroke(prev_location);
        }
        MistakeCount(Mistakes::Pattern, prev_location);
        return ray;
    }
    return NoDrawRay();
}

Ray RayController::StampRay(const Ray& ray, Vector3 hitpoint)
{
    // Stamps snap onto their spot and are never penalised.
    IDrawPatternGameController* game = _patternGame.Get();
    // CheckRay comes here only when isStamp is true, which needs a game, so the pointer is not
    // null.
    const Vector3 p = game->GetPoint(hitpoint);
    game->MarkPassedSphere(p, StampPassRadius);
    return Ray(ray.origin, p - ray.origin);
}

Ray RayController::BreakStroke(Vector3 prev_location)
{
    _lastLocation = prev_location;
    if (voralind::PaintingCameraGod* painter = _paintingCameraGod.Get()) {
        // Zero stands for "no previous location": the next piece joins to nothing, and
        // MistakeCount charges nothing for it.
        painter->prev_location = Vector3(0.0f);
    }
    return NoDrawRay();
}

bool RayController::CountsColorMistake() const
{
    const IDrawPatternGameController* game = _patternGame.Get();
    const voralind::PatternHolder* holder = game ? game->PatternHolder() : nullptr;
    if (!holder || holder->TextureType() != TextureType::MainTex || !holder->ColorPallette()) {
        return false;
    }
    const int index = game->CurrentIndex();
    if (index < 0 || index >= int(holder->Patterns().size())) {
        return false;
    }
    const std::vector<Color>& colors = holder->ColorPallette()->ColorsList();
    // Stays -1 when the brush colour is not exactly equal to a palette entry, and this then counts
    // as a mistake. With duplicate entries the first one decides.
    int brushIndex = -1;
    for (size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] == _brushColor) {
            brushIndex = int(i);
            break;
        }
    }
    return int(holder->Patterns()[size_t(index)].Color()) != brushIndex;
}

void RayController::MistakeCount(Mistakes mistake, Vector3 prev_location)
{
    // Charging stops at zero, though the last charge may go slightly below: 0.005 less 0.01 leaves
    // -0.005.
    if (_stars <= 0.0f) {
        return;
    }
    if (mistake == Mistakes::Color && !CountsColorMistake()) {
        return;
    }
    if (prev_location == Vector3(0.0f)) {
        return;
    }
    const Vector3 d = prev_location - _lastLocation;
    const float d2 = glm::dot(d, d);
    // A move of 0.006 gives d2 = 3.6e-5, costs the flat 0.01 and shifts the measuring point. A
    // move of 0.004 gives 1.6e-5 and costs 0.0016; the measuring point stays, so the next call
    // measures from the same place.
    if (d2 > StepLength2) {
        _stars -= StepPenalty;
        _mistakeStored += StepPenalty;
        _lastLocation = prev_location;
    } else {
        const float penalty = 100.0f * d2;
        _stars -= penalty;
        _mistakeStored += penalty;
    }
}

float RayController::Stars()
{
    const float stars = _stars;
    _stars = StartStars;
    return stars;
}

void RayController::Undo()
{
    _stars += _mistakeStored;
    // Cleared so that a second Undo() cannot give the same penalty back again.
    _mistakeStored = 0.0f;
}

} // namespace voralind
