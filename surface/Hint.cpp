/*
 * Moves a hand along a path as a routine and ties its run to the point markers and the game.
 * ShowHint places and activates the object, restarts the pulse of the tagged markers, then steps
 * forward until the path ends, the path object is gone or the stop flag is set. Each of these
 * exits, and a null path, goes through Finish, which tells the game and deactivates the object.
 */
#include "surface/Hint.h"

#include "platform/Core.h"
#include "surface/DrawPatternGame.h"
#include "surface/HighlightSphere.h"

#include <cmath>

namespace voralind {
namespace {

void SetAlpha(SpriteRenderer* renderer, float alpha)
{
    if (renderer) {
        Color color = renderer->Color();
        color.a = alpha;
        renderer->SetColor(color);
    }
}

} // namespace

voralind::DrawPatternGame* Hint::DrawPatternGame() const { return _drawPatternGame.Get(); }
void Hint::SetDrawPatternGame(voralind::DrawPatternGame* game) { _drawPatternGame = game; }

void Hint::ChangeImage(SpritePtr sprite, InstrumentItemType item)
{
    SpriteRenderer* tool = _tool.Get();
    // Types other than brush and stamp keep this scale.
    float scale = ToolScale;
    if (item == InstrumentItemType::BRUSH) {
        scale = BrushScale;
    } else if (item == InstrumentItemType::STAMP) {
        scale = StampScale;
    }
    if (tool && item != InstrumentItemType::TOOL) {
        tool->SetSprite(std::move(sprite));
    }
    if (tool) {
        tool->GameObject().GetTransform().SetLocalScale(Vector3(scale));
    }
}

void Hint::StopAllHighlights()
{
    for (SceneObject* marker : FindGameObjectsWithTag(HighlightSphere::Tag)) {
        if (auto* highlight = marker->GetComponent<HighlightSphere>()) {
            highlight->SetStop(true);
        }
    }
}

Routine Hint::ShowHint(PathCreator* creator)
{
    const Ref<PathCreator> pathRef(creator);
    if (!creator) {
        Finish();
        co_return;
    }
    GameObject().GetTransform().SetPosition(creator->Path()->GetPointAtDistance(0.0f));
    GameObject().SetActive(true);
    for (SceneObject* marker : FindGameObjectsWithTag(HighlightSphere::Tag)) {
        if (auto* highlight = marker->GetComponent<HighlightSphere>()) {
            highlight->SetStop(true);
            highlight->StartHighlight();
        }
    }
    float distance = 0.0f;
    for (;;) {
        // Looked up again after each wait, since the path may have been destroyed meanwhile.
        PathCreator* path = pathRef.Get();
        if (!path || distance > path->Path()->Length()) {
            break;
        }
        if (_stop) {
            StopAllHighlights();
            // The request is used up here, so it does not also end the next hint.
            _stop = false;
            break;
        }
        const float length = path->Path()->Length();
        GameObject().GetTransform().SetPosition(path->Path()->GetPointAtDistance(distance));
        // _timePassed grows nearly in step with distance, so alpha is about 0.71 halfway and 0.5
        // at three quarters; the clamp avoids the root of a negative number on overshoot.
        const float alpha = std::sqrt(std::max(0.0f, 1.0f - _timePassed / length));
        SetAlpha(_finger.Get(), alpha);
        SetAlpha(_tool.Get(), alpha);
        _timePassed += Time::DeltaTime() / float(_slow);
        co_await WaitSeconds(Time::DeltaTime() / 4.0f);
        distance += Time::DeltaTime() / float(_slow);
    }
    Finish();
}

void Hint::Finish()
{
    // A member, unlike distance, so without this the next hint would start already faded.
    _timePassed = 0.0f;
    if (voralind::DrawPatternGame* game = _drawPatternGame.Get()) {
        game->SetIsShowingHint(false);
    }
    // Last: deactivating the object stops the routine running this.
    GameObject().SetActive(false);
}

} // namespace voralind
