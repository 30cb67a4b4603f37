/*
 * Finishes a traced pattern without the player: a coroutine aims a drawing ray along the curve
 * frame by frame, then either reports back or starts a flood fill on a shrunken copy of the colour
 * texture. The game regains control through LoadNext() after a stamp or line, and through
 * AfterFillComplete() after a fill, even one that could not start. The painter, the game and the
 * parent component are looked up again at each use, because they may go away while a routine waits
 * between frames.
 */
#include "surface/PatternWorker.h"

#include "platform/Core.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "surface/FillTexture.h"
#include "surface/IDrawPatternGameController.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PaintingObject.h"
#include "surface/PatternHolder.h"
#include "surface/RenderTextureUtils.h"

#include <cmath>

namespace voralind {
namespace {

const Vector3 DrawLift(0.0f, 7.0f, 0.0f);
const Vector3 SeedLift(0.0f, 3.0f, 0.0f);
constexpr float SeedCastDistance = 30.0f;

MaterialPtr PlateMaterial(SceneObject& plate)
{
    // Null for a plate without a renderer; FillPattern then takes the painting surface's own
    // texture and skips showing the copy on the plate.
    Renderer* renderer = plate.GetComponent<Renderer>();
    return renderer ? renderer->Material() : nullptr;
}

} // namespace

PatternWorker::PatternWorker(PaintingCameraGod* cameraGod, IDrawPatternGameController* drawPatternGameController,
                             Component* parentBehaviour)
    : _cameraGod(cameraGod), _drawPatternGameController(drawPatternGameController), _parentBehaviour(parentBehaviour)
{
}

Routine PatternWorker::CompletePattern(PatternHolder* patternHolder, Pattern pattern, Color color)
{
    // Held as a reference, not a raw pointer, because the holder may be destroyed while the
    // routine waits for a frame.
    const Ref<PatternHolder> holder(patternHolder);
    // 1. A stamp spot is never drawn.
    if (pattern.PatternType() == PatternType::Stamp) {
        if (IDrawPatternGameController* controller = _drawPatternGameController.Get()) {
            controller->LoadNext();
        }
        co_return;
    }
    // 2.-3. The whole curve, one world unit per second.
    const Color lineColor =
        holder && holder->TextureType() == TextureType::Normal ? Color{0.0f, 0.0f, 0.0f, 1.0f} : color;
    Vector3 previous(0.0f);
    float distance = 0.0f;
    for (;;) {
        // Fetched anew each frame. If the curve, painter or plate has gone, the loop ends but the
        // hand-over in step 4 still runs.
        PathCreator* creator = pattern.PathObject();
        PaintingCameraGod* painter = _cameraGod.Get();
        if (!creator || !painter || !painter->PaintingObject()) {
            break;
        }
        const std::shared_ptr<const VertexPath> path = creator->Path();
        // A curve 0.1 long at 0.03 seconds a frame is drawn at 0, 0.03, 0.06 and 0.09; at 0.12 the
        // loop ends. A curve of zero length draws nothing.
        if (distance >= path->Length()) {
            break;
        }
        const Vector3 origin = painter->PaintingObject()->GetTransform().Position() + DrawLift;
        const Vector3 point = path->GetPointAtDistance(distance);
        // The returned location goes into the next call, so each step continues from the one
        // before.
        previous = painter->Draw(Ray(origin, point - origin), previous, lineColor);
        co_await NextFrame();
        distance += Time::DeltaTime();
    }
    // 4. Then the fill, or straight on.
    if (pattern.PatternType() == PatternType::Fillable && holder) {
        FillPattern(*holder.Get(), pattern);
    } else if (IDrawPatternGameController* controller = _drawPatternGameController.Get()) {
        // A fillable pattern whose holder has gone also comes here, since its palette colour can
        // no longer be looked up.
        controller->LoadNext();
    }
}

std::vector<PixelPoint> PatternWorker::FillSeeds(Vector3 centre, SceneObject& plate, int segmentsCount, int width,
                                                 int height)
{
    std::vector<PixelPoint> seeds;
    const Vector3 platePosition = plate.GetTransform().Position();
    const Vector3 offset = centre - platePosition;
    const float radius = glm::length(offset);
    const float base = Angle(Vector3(offset.x, 0.0f, offset.z), Vector3(1.0f, 0.0f, 0.0f)) * Mathf::Deg2Rad;
    const Vector3 origin = platePosition + SeedLift;
    // With a count of zero the body never runs, so the division below is not reached and the
    // result is empty.
    for (int k = 0; k < segmentsCount; ++k) {
        // For a centre 0.2 from the plate along +X and 4 segments, base is 0 and the targets lie
        // at 0, 90, 180 and 270 degrees, each 0.2 from the plate's position. A ray that misses the
        // plate adds no seed, so there may be fewer seeds than segments.
        const float angle = base + (360.0f / float(segmentsCount)) * float(k) * Mathf::Deg2Rad;
        const Vector3 target = platePosition + Vector3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        RaycastHit hit;
        if (Physics::Raycast(Ray(origin, target - origin), hit, SeedCastDistance,
                             LayerMask::Bit(LayerMask::Tarelkas))) {
            // Scales the hit's texture coordinate and rounds down: u = 0.3 at width 512 is 153.6,
            // so column 153.
            seeds.emplace_back(int(std::floor(hit.textureCoord.x * float(width))),
                               int(std::floor(hit.textureCoord.y * float(height))));
        }
    }
    return seeds;
}

void PatternWorker::FillPattern(PatternHolder& patternHolder, const Pattern& pattern)
{
    PaintingCameraGod* painter = _cameraGod.Get();
    IDrawPatternGameController* controller = _drawPatternGameController.Get();
    Component* parent = _parentBehaviour.Get();
    SceneObject* plate = painter ? painter->PaintingObject() : nullptr;
    PaintingObject* surface = painter ? painter->PaintingTarget() : nullptr;
    PathCreator* creator = pattern.PathObject();
    const std::optional<Color> fillColor = patternHolder.PaletteColor(pattern.Color());
    // Completion is reported even though nothing was filled, or the game would wait for a fill
    // that never started.
    if (!plate || !surface || !creator || !parent || !fillColor) {
        Log::Warning("surface", fillColor ? "Cannot fill the pattern: no plate, surface or curve"
                                          : Concat("Cannot fill the pattern: no palette colour ", int(pattern.Color())));
        if (controller) {
            controller->AfterFillComplete();
        }
        return;
    }
    // 1. The colour texture, shrunk to a CPU copy.
    const MaterialPtr material = PlateMaterial(*plate);
    RenderTexturePtr colour = material ? std::dynamic_pointer_cast<RenderTexture>(material->GetTexture("_MainTex"))
                                       : nullptr;
    // Reached when the plate has no material, or when its "_MainTex" is not a render texture and
    // the cast gives null.
    if (!colour) {
        colour = surface->MainTex();
    }
    const RenderTexturePtr shrunk = RenderTextureUtils::Resize(*colour, FillSize, FillSize);
    auto copy = std::make_shared<Texture2D>(FillSize, FillSize);
    copy->ReadPixels(*shrunk, {0, 0, FillSize, FillSize}, 0, 0);
    // Released only after ReadPixels has taken the pixels into the CPU copy.
    shrunk->Release();
    // Kept in a member because the routine started below goes on using it after this function
    // returns.
    _fill = std::make_shared<FillTexture>(copy);
    // 2. The outline's centre, 3. drawing off, 4. a seed per segment.
    const std::shared_ptr<const VertexPath> path = creator->Path();
    const Vector3 centre = creator->GameObject().GetTransform().Position() + path->Bounds().center;
    painter->updateEnabled = false;
    std::vector<PixelPoint> seeds = FillSeeds(centre, *plate, painter->SegmentsCount(), FillSize, FillSize);
    // 5. The copy is what the plate shows while the fill runs; 6. the fill.
    if (material) {
        material->SetMainTexture(copy);
    }
    // Captured as a reference so that a game destroyed during the fill is skipped, not called.
    const Ref<IDrawPatternGameController> done(controller);
    parent->StartRoutine(_fill->FillEnumerator(painter->PaintingTarget()->TargetTex(), material, std::move(seeds),
                                               *fillColor, [done] {
                                                   if (IDrawPatternGameController* c = done.Get()) {
                                                       c->AfterFillComplete();
                                                   }
                                               }));
}

} // namespace voralind
