/*
 * Turns stroke hits into progress along a template's patterns and moves from one pattern to the
 * next. ResetPatterns turns the current pattern into a list of points, FillWithSpheres puts a
 * marker at each, and MarkPassedSphere ticks them off by index in _points. When the last one is
 * ticked, Next waits briefly and hands the pattern to the worker, and LoadNext advances
 * _currentIndex and builds the following one. Nearly everything asks CurrentPattern first, so an
 * index outside the template makes the game idle. The canLoad flag guards the completing phase:
 * Next turns it off and LoadNext turns it on again.
 */
#include "surface/DrawPatternGame.h"

#include "crafting/GameManager.h"
#include "crafting/SimpleProgressBarUI.h"
#include "data/InstrumentItemSO.h"
#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Sdk.h"
#include "progress/MegaGameData.h"
#include "services/AdsController.h"
#include "services/SoundManager.h"
#include "surface/Hint.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PaintingObject.h"
#include "surface/PatternHolder.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

Vector3 PathPosition(const Pattern& pattern)
{
    SceneObject* object = pattern.PathGameObject();
    return object ? object->GetTransform().Position() : Vector3(0.0f);
}

Vector3 StampSpot(const Pattern& pattern)
{
    PathCreator* creator = pattern.PathObject();
    return creator ? creator->BezierPath().PathBounds().center : Vector3(0.0f);
}

float LengthSquared(Vector3 v) { return glm::dot(v, v); }

} // namespace

// Lifecycle

void DrawPatternGame::Awake()
{
    // A painter already set through SetCameraGod is kept; the lookup on this object is only the
    // fallback.
    if (!_cameraGod) {
        _cameraGod = GetComponent<PaintingCameraGod>();
    }
}

void DrawPatternGame::Start()
{
    _camera = Camera::Main();
    _patternWorker = std::make_unique<PatternWorker>(_cameraGod.Get(), this, this);
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->SetPatternGame(this);
    }
    if (voralind::Hint* hint = _hint.Get()) {
        hint->SetDrawPatternGame(this);
    }
    // The idle timer starts part way up or below zero. With the default _time of 2 seconds, 1.2
    // brings the first hint after about 0.8 idle seconds and -1 after about 3. Later rounds start
    // from 0.
    _timePassed = MegaGameData::ShowHintInstantly() ? 1.2f : -1.0f;
}

// The template

void DrawPatternGame::SetPatternHolder(voralind::PatternHolder* holder)
{
    // 1. From the first pattern, nothing passed, an empty bar.
    _patternHolder = holder;
    // The index and the passed points must be reset before ResetPatterns and FillWithSpheres
    // below, which work on whatever CurrentPattern returns.
    _currentIndex = 0;
    _points.clear();
    SetFill(0.0f);
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->SetPatternGame(this);
    }
    if (!holder || holder->Patterns().empty()) {
        return;
    }
    // 2. The first pattern and its markers; 3. its instrument in the hint.
    ResetPatterns();
    // Must follow ResetPatterns, which computes the points the markers are placed at.
    FillWithSpheres();
    ShowInstrumentInHint(holder->Patterns()[0]);
    // 4. Every anchor of the template counts towards the bar, stamps' too.
    _spheresTotal = 0;
    _spheresCount = 0;
    _spheresInCurrentPattern = 0;
    for (const Pattern& pattern : holder->Patterns()) {
        if (PathCreator* creator = pattern.PathObject()) {
            _spheresTotal += (creator->BezierPath().NumPoints() + 2) / 3;
        }
    }
}

// Returns null without a holder and for an index past the end, which is how both the idle and the
// ended state are expressed. Callers have to check the result.
const Pattern* DrawPatternGame::CurrentPattern() const
{
    const voralind::PatternHolder* holder = _patternHolder.Get();
    if (!holder || _currentIndex < 0 || _currentIndex >= int32_t(holder->Patterns().size())) {
        return nullptr;
    }
    return &holder->Patterns()[size_t(_currentIndex)];
}

int32_t DrawPatternGame::PatternsWithPathCount() const
{
    const voralind::PatternHolder* holder = _patternHolder.Get();
    if (!holder) {
        return 0;
    }
    return int32_t(std::count_if(holder->Patterns().begin(), holder->Patterns().end(),
                                 [](const Pattern& p) { return p.PathObject() != nullptr; }));
}

Vector3 DrawPatternGame::WorldPoint(int32_t index) const
{
    const Pattern* pattern = CurrentPattern();
    if (!pattern || index < 0 || index >= int32_t(_patternPoints.size())) {
        return Vector3(0.0f);
    }
    // Only the path object's position is added; its rotation and scale play no part. An invalid
    // index gives the origin, which can't be told apart from a real point there.
    return PathPosition(*pattern) + _patternPoints[size_t(index)];
}

// Sets up the current pattern from scratch, whether it is new or restarted by Undo. It leaves
// _points and the markers alone, so callers clear the first and call FillWithSpheres afterwards.
void DrawPatternGame::ResetPatterns()
{
    voralind::PatternHolder* holder = _patternHolder.Get();
    const Pattern* current = CurrentPattern();
    if (!holder || !current) {
        return;
    }
    // 1. Only the current line is visible and hit-testable.
    for (const Pattern& pattern : holder->Patterns()) {
        if (SceneObject* object = pattern.PathGameObject()) {
            object->SetActive(false);
        }
    }
    if (SceneObject* object = current->PathGameObject()) {
        object->SetActive(true);
    }
    // 2. Its instrument, a fresh undo history.
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        // Emptying the history here keeps undo within the current pattern: strokes made on an
        // earlier one can no longer be taken back.
        painter->SetTool(current->Instrument());
        if (DrawCommandBuffer* buffer = painter->CommandBuffer()) {
            buffer->ReleaseAll();
        }
    }
    // 3.-5. Its points.
    DestroyStampPreview();
    _patternPoints.clear();
    PathCreator* creator = current->PathObject();
    if (!creator) {
        return;
    }
    const BezierPath& bezier = creator->BezierPath();
    if (current->PatternType() == PatternType::Stamp) {
        const Vector3 spot = StampSpot(*current);
        // A stamp has a single point, the centre of its path's bounds, however many anchors the
        // path has.
        _patternPoints.push_back(spot);
        // The spot shows no line, but its collider still takes the stroke's ray.
        SceneObject& object = creator->GameObject();
        // The renderer is already gone when the same stamp is set up again after an undo, hence
        // the check.
        if (auto* renderer = object.GetComponent<MeshRenderer>()) {
            GetEngine().DestroyImmediate(renderer);
        }
        CreateStampPreview(*current, spot);
        return;
    }
    const Vector3 position = PathPosition(*current);
    // Every third control point is an anchor the curve passes through; the two between are
    // handles. An open curve with 7 control points gives points 0, 3 and 6.
    for (int i = 0; i < bezier.NumPoints(); i += 3) {
        _patternPoints.push_back(bezier.GetPoint(i));
    }
    // The two ends of an open curve move inwards by EndInset along the path: on a length of 1 they
    // sit at 0.03 and 0.97. The clamps keep the distances within the path when it is shorter than
    // the inset. Subtracting the position makes the results relative, like the other points.
    if (!bezier.IsClosed() && _patternPoints.size() >= 2) {
        const std::shared_ptr<const VertexPath> path = creator->Path();
        const float length = path->Length();
        _patternPoints.front() = path->GetPointAtDistance(std::min(EndInset, length)) - position;
        _patternPoints.back() = path->GetPointAtDistance(std::max(0.0f, length - EndInset)) - position;
    }
}

void DrawPatternGame::CreateStampPreview(const Pattern& pattern, Vector3 spotLocal)
{
    SceneObject* preview = GetEngine().CreateObject("Stamp Preview");
    Transform& transform = preview->GetTransform();
    const Vector3 spot = PathPosition(pattern) + spotLocal;
    transform.SetPosition(spot);
    transform.SetLocalScale(Vector3(StampPreviewScale));
    if (Camera* camera = _camera.Get()) {
        const Transform& eye = camera->GameObject().GetTransform();
        // Turns the sprite's forward axis from the spot towards the camera, as the camera stands
        // now; it is not updated if the camera moves later.
        transform.SetRotation(LookRotation(eye.Position() - spot, eye.Up()));
    }
    auto* renderer = preview->AddComponent<SpriteRenderer>();
    if (pattern.Instrument()) {
        if (TexturePtr texture = pattern.Instrument()->BrushTexture()) {
            renderer->SetSprite(Sprite::Create(texture, Vector2(0.5f, 0.5f)));
        }
    }
    // On a colour template the stamp shows in its palette colour, as its lines do.
    const voralind::PatternHolder* holder = _patternHolder.Get();
    if (holder && holder->TextureType() == TextureType::MainTex) {
        // Without a palette entry for the pattern's colour the sprite keeps its default tint.
        // Alpha is forced to 1, whatever the palette holds.
        if (const std::optional<Color> color = holder->PaletteColor(pattern.Color())) {
            renderer->SetColor({color->r, color->g, color->b, 1.0f});
        }
    }
    _stampPreviewImage = preview;
}

void DrawPatternGame::DestroyStampPreview()
{
    if (SceneObject* preview = _stampPreviewImage.Get()) {
        Destroy(preview);
    }
    _stampPreviewImage.Reset();
}

void DrawPatternGame::DestroySpheres()
{
    for (auto& [index, marker] : _spheres) {
        if (SceneObject* object = marker.Get()) {
            DestroyImmediate(object);
        }
    }
    _spheres.clear();
}

// Keys each marker by its point index, the same index MarkPassedSphere looks up. Markers are only
// the visible side: without a sphere template the map stays empty, yet the points can still be
// passed.
void DrawPatternGame::FillWithSpheres()
{
    DestroySpheres();
    const Pattern* pattern = CurrentPattern();
    if (!pattern || !_sphere) {
        return;
    }
    const Vector3 position = PathPosition(*pattern);
    const Quaternion rotation = GameObject().GetTransform().Rotation();
    for (size_t k = 0; k < _patternPoints.size(); ++k) {
        if (SceneObject* marker = _sphere->Instantiate(position + _patternPoints[k], rotation)) {
            _spheres[int32_t(k)] = marker;
        }
    }
}

void DrawPatternGame::ShowInstrumentInHint(const Pattern& pattern)
{
    voralind::Hint* hint = _hint.Get();
    if (hint && pattern.Instrument()) {
        hint->ChangeImage(pattern.Instrument()->ToolView(), pattern.Instrument()->ItemType());
    }
}

void DrawPatternGame::PatternHolderSetVisibility(bool isVisible)
{
    if (voralind::PatternHolder* holder = _patternHolder.Get()) {
        holder->GameObject().SetActive(isVisible);
    }
    // The markers are separate objects from the template, so hiding it would leave them on screen.
    // Showing the template again does not bring them back; that takes FillWithSpheres.
    if (!isVisible) {
        DestroySpheres();
    }
}

void DrawPatternGame::SetFill(float value)
{
    if (SimpleProgressBarUI* bar = _progressBar.Get()) {
        bar->SetFillAmount(value);
    }
}

// Passing and snapping

voralind::PatternType DrawPatternGame::GetCurrentPatternType() const
{
    const Pattern* pattern = CurrentPattern();
    return pattern ? pattern->PatternType() : PatternType::Normal;
}

// Snaps a stroke position to the pattern. On a line the nearest path point is returned at any
// distance, while a stamp only attracts hits closer than StampSnapDistance and leaves others
// unchanged. Without a pattern or path the hit comes back as it was.
Vector3 DrawPatternGame::GetPoint(Vector3 hitpoint) const
{
    const Pattern* pattern = CurrentPattern();
    PathCreator* creator = pattern ? pattern->PathObject() : nullptr;
    if (!creator) {
        return hitpoint;
    }
    if (pattern->PatternType() == PatternType::Stamp) {
        const Vector3 spot = PathPosition(*pattern) + StampSpot(*pattern);
        return glm::length(hitpoint - spot) < StampSnapDistance ? spot : hitpoint;
    }
    return creator->Path()->GetClosestPointOnPath(hitpoint);
}

// Starts from the first unpassed point and then looks for a nearer unpassed one. When all are
// passed, or there are none, it returns 0, so the caller must check that the result is really
// unpassed.
int32_t DrawPatternGame::GetClosestBezierPointIndex(Vector3 hit) const
{
    auto passed = [this](int32_t k) { return std::find(_points.begin(), _points.end(), k) != _points.end(); };
    int32_t candidate = 0;
    for (int32_t k = 0; k < int32_t(_patternPoints.size()); ++k) {
        if (!passed(k)) {
            candidate = k;
            break;
        }
    }
    for (int32_t k = 0; k < int32_t(_patternPoints.size()); ++k) {
        if (!passed(k) && LengthSquared(WorldPoint(k) - hit) < LengthSquared(WorldPoint(candidate) - hit)) {
            candidate = k;
        }
    }
    return candidate;
}

void DrawPatternGame::MarkPassedSphere(Vector3 hitpoint, float radius)
{
    if (_patternPoints.empty() || !canLoad) {
        return;
    }
    // 1.-2. The nearest unpassed point, when close enough.
    const int32_t k = GetClosestBezierPointIndex(hitpoint);
    // The first test catches the fallback index 0 when nothing is left to pass. The second
    // compares squares to avoid a root: a radius of 0.5 accepts squared distances below 0.25. One
    // call passes at most one point.
    if (std::find(_points.begin(), _points.end(), k) != _points.end() ||
        LengthSquared(WorldPoint(k) - hitpoint) >= radius * radius) {
        return;
    }
    // 3.-5. Passed: a pulse, the pop, the sound a little higher each time.
    _points.push_back(k);
    Haptics::Heavy();
    auto it = _spheres.find(k);
    if (it != _spheres.end()) {
        if (SceneObject* marker = it->second.Get()) {
            if (_explosionVfx) {
                const Transform& t = marker->GetTransform();
                if (SceneObject* vfx = _explosionVfx->Instantiate(t.Position(), t.Rotation())) {
                    vfx->GetTransform().SetLocalScale(t.LocalScale());
                    StartRoutine(DestroyLater(vfx, VfxSeconds));
                }
            }
            Destroy(marker);
        }
        _spheres.erase(it);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        // The pitch starts at 1 and climbs by PitchStep: 1.0, 1.15, 1.3 and so on. It falls back
        // when the pattern is completed or undone.
        sound->PlaySoundOnce(EnumSounds::Destroy, 1.0f + _destroyCount);
    }
    _destroyCount += PitchStep;
    // 6. The bar.
    ++_spheresCount;
    ++_spheresInCurrentPattern;
    SetFill(_spheresTotal > 0 ? float(_spheresCount) / float(_spheresTotal) : 1.0f);
    // 7. All passed: the pattern completes itself.
    if (_patternPoints.size() == _points.size() && canLoad) {
        StartRoutine(Next());
        _destroyCount = 0.0f;
    }
}

// Blocks passing, undo and the stage end at once, then completes the pattern after a short delay.
// The brush colour is read before the wait so that a change of tool meanwhile can't alter it; the
// pattern is looked up after it, because the template may have been replaced or ended by then.
Routine DrawPatternGame::Next()
{
    SetCanLoad(false);
    if (ParticleSystem* particle = _particle.Get()) {
        particle->Play();
    }
    PaintingCameraGod* painter = _cameraGod.Get();
    const Color color = painter ? painter->BrushColor() : Color::Black();
    co_await WaitSeconds(CompleteDelaySeconds);
    _points.clear();
    const Pattern* pattern = CurrentPattern();
    if (!pattern || !_patternWorker) {
        // With nothing to complete, advancing directly also turns canLoad back on, which would
        // otherwise stay off.
        LoadNext();
        co_return;
    }
    StartRoutine(_patternWorker->CompletePattern(_patternHolder.Get(), *pattern, color));
}

void DrawPatternGame::LoadNext()
{
    // 1. The finished line goes.
    SetCanLoad(true);
    // The finished pattern has to be hidden before the index moves, since CurrentPattern follows
    // the index.
    if (const Pattern* finished = CurrentPattern()) {
        if (SceneObject* object = finished->PathGameObject()) {
            object->SetActive(false);
        }
    }
    _spheresInCurrentPattern = 0;
    ++_currentIndex;
    // 2. A short pause so the stroke that finished the line doesn't run into the next.
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->updateEnabled = false;
    }
    StartRoutine(PauseDrawing());
    // 3. The last one ends the stage.
    if (_currentIndex >= PatternsWithPathCount()) {
        // NextState does nothing while canLoad is false, so it relies on this method having turned
        // the flag on at its start.
        NextState();
        return;
    }
    // 4. The next pattern.
    const Pattern* next = CurrentPattern();
    if (!next) {
        return;
    }
    ShowInstrumentInHint(*next);
    if (SceneObject* object = next->PathGameObject()) {
        object->SetActive(true);
    }
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->SetTool(next->Instrument());
    }
    // Passed indices belong to one pattern's point list, so they are dropped before the next list
    // is built.
    _points.clear();
    ResetPatterns();
    FillWithSpheres();
}

Routine DrawPatternGame::PauseDrawing()
{
    co_await WaitSeconds(DrawPauseSeconds);
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->updateEnabled = true;
    }
}

// Drawing is re-enabled and the surface pointed at the main texture before moving on; LoadNext
// then switches drawing off again for its own short pause.
void DrawPatternGame::AfterFillComplete()
{
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->updateEnabled = true;
        if (voralind::PaintingObject* surface = painter->PaintingTarget()) {
            surface->SetTarget(TextureType::MainTex);
        }
    }
    LoadNext();
}

// Holds a Ref instead of a pointer across the wait, so an object destroyed in the meantime is
// simply skipped.
Routine DrawPatternGame::DestroyLater(Ref<SceneObject> object, float seconds)
{
    co_await WaitSeconds(seconds);
    if (SceneObject* o = object.Get()) {
        Destroy(o);
    }
}

// Undo and the stage end

void DrawPatternGame::UndoTry()
{
    // The advert's reward comes back through the controller as OnUndoClick.
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        Log::Warning("ads", "There is no advertising controller; the undo waits for an advert");
        return;
    }
    ads->ShowRewardedAd(AdPlacement::Undo);
}

void DrawPatternGame::OnUndoClick()
{
    if (!canLoad) {
        return;
    }
    // The stroke must be undone first: Undo below reaches ResetPatterns, which empties the
    // painter's history.
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->UndoLastCommand();
    }
    Undo();
}

void DrawPatternGame::Undo()
{
    _destroyCount = 0.0f;
    // Takes back what the current pattern contributed to the bar. With 10 points in total, 6
    // passed and 2 of them in this pattern, the count drops to 4 and the bar to 0.4. Earlier
    // patterns keep their share.
    _spheresCount -= _spheresInCurrentPattern;
    _spheresInCurrentPattern = 0;
    const Pattern* pattern = CurrentPattern();
    if (!pattern) {
        return;
    }
    if (SceneObject* object = pattern->PathGameObject()) {
        object->SetActive(true);
    }
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->SetTool(pattern->Instrument());
    }
    _points.clear();
    ResetPatterns();
    FillWithSpheres();
    SetFill(_spheresTotal > 0 ? float(_spheresCount) / float(_spheresTotal) : 0.0f);
}

void DrawPatternGame::NextState()
{
    if (!canLoad) {
        return;
    }
    EndTracing();
    // The count can end below the total, because a stamp adds all its anchors to the total but
    // passes as one point. The bar is therefore set full explicitly.
    SetFill(1.0f);
    if (GameManager* manager = GameManager::Instance()) {
        manager->Next();
    }
}

void DrawPatternGame::EndTracing()
{
    _destroyCount = 0.0f;
    const voralind::PatternHolder* holder = _patternHolder.Get();
    // One past the last pattern makes CurrentPattern return null, which stops the hint timer and
    // point passing lookups without needing a separate flag.
    _currentIndex = holder ? int32_t(holder->Patterns().size()) : 0;
    if (voralind::Hint* hint = _hint.Get()) {
        hint->GameObject().SetActive(false);
    }
    _isShowingHint = false;
    DestroyStampPreview();
    PatternHolderSetVisibility(false);
}

// The done buttons follow the flag, so the player can't press them while a pattern is being
// completed.
void DrawPatternGame::SetCanLoad(bool value)
{
    canLoad = value;
    if (Button* button = _doneButtonCutting.Get()) {
        button->SetInteractable(value);
    }
    if (Button* button = _doneButtonPainting.Get()) {
        button->SetInteractable(value);
    }
}

void DrawPatternGame::SetDoneButtons(Button* cutting, Button* painting)
{
    _doneButtonCutting = cutting;
    _doneButtonPainting = painting;
}

// Hint timer

void DrawPatternGame::Update()
{
    const Pattern* pattern = CurrentPattern();
    if (!pattern) {
        return;
    }
    const bool touching = Input::TouchCount() > 0;
    voralind::Hint* hint = _hint.Get();
    // A touch during the hint asks it to stop. The _isShowingHint flag is not cleared here, so the
    // timer stays put until it is cleared elsewhere.
    if (touching && _isShowingHint) {
        if (hint) {
            hint->SetStop(true);
        }
        return;
    }
    const bool isStamp = pattern->Instrument() && pattern->Instrument()->ItemType() == InstrumentItemType::STAMP;
    // Idle time only builds up with no touch, no hint, no completion running and no stamp tool.
    // Otherwise the last line of this method sets it to zero, so a brief touch restarts the whole
    // wait.
    if (!touching && !_isShowingHint && canLoad && _timePassed < _time && !isStamp) {
        _timePassed += Time::DeltaTime();
        return;
    }
    if (_timePassed >= _time) {
        _timePassed = 0.0f;
        // Without a hint or a path to follow, the timer just starts another round.
        if (hint && pattern->PathObject()) {
            _isShowingHint = true;
            hint->SetStop(false);
            hint->GameObject().SetActive(true);
            _hintRun = hint->StartRoutine(hint->ShowHint(pattern->PathObject()));
        }
        return;
    }
    _timePassed = 0.0f;
}

} // namespace voralind
