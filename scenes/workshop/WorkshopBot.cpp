/*
 * Plays the workshop stages by pressing, dragging and tapping on screen and letting the frame loop
 * run in between. PlayUntil is the outer loop: it answers a service screen if one is up, then
 * hands the remaining time to the player of the current stage. Tracing is the deepest path:
 * PlayTracingStage finds the shown curve, has ChooseForLine settle instrument and colour when
 * painting, then lets TraceOnce draw it. Objects can disappear whenever frames run, so curves are
 * held through a Ref that is tested again afterwards. TraceOnce sets _fingerOffset before
 * MoveInstrumentTowards reads it.
 */
#include "scenes/workshop/WorkshopBot.h"

#include "crafting/GameManager.h"
#include "data/DataAssets.h"
#include "data/InstrumentItemSO.h"
#include "platform/Core.h"
#include "platform/Host.h"
#include "platform/Path.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "scenes/WorkshopLayout.h"
#include "surface/HighlightSphere.h"
#include "surface/ToolController.h"
#include "ui/HideChild.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace voralind {
namespace {

// Game seconds per frame as the bot counts them: a clock for PlayMolding and PlayRim, distance per
// frame for TraceOnce. It has to agree with the frame loop's step.
constexpr float Frame = 1.0f / 60.0f;

// The pattern line on show: the one active curve on the "Pattern" layer.
PathCreator* ShownCurve()
{
    for (PathCreator* curve : FindObjectsOfType<PathCreator>()) {
        if (curve->GameObject().Layer() == LayerMask::Pattern) {
            return curve;
        }
    }
    return nullptr;
}

int MarkerCount() { return int(FindGameObjectsWithTag(HighlightSphere::Tag).size()); }

SceneObject* Instrument()
{
    ToolController* tool = FindObjectOfType<ToolController>();
    return tool && tool->Enabled() ? &tool->GameObject() : nullptr;
}

} // namespace

GameStateEnum WorkshopBot::CurrentStage()
{
    GameManager* manager = GameManager::Instance();
    const GameState* state = manager && manager->StateMachine() ? manager->StateMachine()->Current() : nullptr;
    return state ? state->StateType() : GameStateEnum::None;
}

Vector2 WorkshopBot::ScreenOf(Vector3 world) const
{
    Camera* camera = Camera::Main();
    if (!camera) {
        return Vector2(0.0f);
    }
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool WorkshopBot::PlayMolding(float maxSeconds)
{
    // Rub the clay back and forth, as the hint hand shows.
    const Vector2 clay = ScreenOf(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.2f, 0.0f));
    float t = 0.0f;
    while (t < maxSeconds && !StageLeft(GameStateEnum::MOLDING)) {
        // One round is 30 moves swinging 6 pixels to either side of the clay, then a release and
        // one step: 31 frames, or about 0.52 s on t. The stage is tested before each move, so
        // rubbing ends soon after the clay is done.
        _game.Press(clay);
        for (int i = 0; i < 30 && !StageLeft(GameStateEnum::MOLDING); ++i) {
            _game.MoveTo(clay + Vector2((i % 2 == 0) ? 6.0f : -6.0f, 0.0f));
            t += Frame;
        }
        _game.Release();
        _game.Step();
        t += Frame;
    }
    return StageLeft(GameStateEnum::MOLDING);
}

bool WorkshopBot::PlayRim(float maxSeconds)
{
    // Swipe up and to the right across the middle of the screen until the rim stands.
    Camera* camera = Camera::Main();
    const Vector2 centre = camera ? Vector2(float(camera->PixelWidth()), float(camera->PixelHeight())) * 0.5f
                                  : Vector2(540.0f, 960.0f);
    float t = 0.0f;
    while (t < maxSeconds && !StageLeft(GameStateEnum::MOLDING_EDGE)) {
        // The swipe is centred: on a 1080 by 1920 screen it runs from (340, 860) in 20 moves of
        // (20, 10) to (740, 1060). The stage is tested only between swipes, so a swipe once begun
        // is finished.
        const Vector2 from = centre - Vector2(200.0f, 100.0f);
        _game.Press(from);
        for (int i = 1; i <= 20; ++i) {
            _game.MoveTo(from + Vector2(20.0f, 10.0f) * float(i));
            t += Frame;
        }
        _game.Release();
        _game.Step(3);
        t += 3.0f * Frame;
    }
    return StageLeft(GameStateEnum::MOLDING_EDGE);
}

// Shifts the finger by the same offset the press had, so the instrument and not the finger lands
// on the point. With the offset (0, -70), bringing the instrument to (600, 900) puts the finger at
// (600, 830).
void WorkshopBot::MoveInstrumentTowards(Vector3 world)
{
    _game.MoveTo(ScreenOf(world) + _fingerOffset);
}

// Draws one stroke over the curve, or for a stamp holds the instrument on its marker. The caller
// must have seen at least one marker, since the stamp case takes the first one found. True says
// the stroke was made, not that the line was accepted.
bool WorkshopBot::TraceOnce(PathCreator& curve, bool isStamp)
{
    SceneObject* tool = Instrument();
    if (!tool) {
        return false;
    }
    const Ref<PathCreator> curveRef(&curve);
    // Pick the instrument up a little below it (a touch on it is not taken).
    Vector3 start = curve.Path()->GetPointAtDistance(0.0f);
    if (isStamp) {
        // On the spot, where its marker is.
        start = FindGameObjectsWithTag(HighlightSphere::Tag).front()->GetTransform().Position();
    }
    const Vector3 from = tool->GetTransform().Position();
    _fingerOffset = Vector2(0.0f, -70.0f);
    _game.Press(ScreenOf(from) + _fingerOffset);
    // Bring it to the start while the hold-off runs (nothing is drawn yet), then wait there.
    constexpr int Approach = 24;
    for (int i = 1; i <= Approach && !IsStopped(); ++i) {
        MoveInstrumentTowards(glm::mix(from, start, float(i) / float(Approach)));
    }
    for (int i = 0; i < 48 && !IsStopped(); ++i) {
        MoveInstrumentTowards(start);
    }
    if (!isStamp && curveRef && !IsStopped()) {
        // Along the whole line (a closed outline all the way round, and a little over).
        const float length = curve.Path()->Length();
        const float end = curve.Path()->IsClosedLoop() ? length + 0.03f : length;
        for (float d = 0.0f; d < end && curveRef && !IsStopped(); d += _traceSpeed * Frame) {
            MoveInstrumentTowards(curve.Path()->GetPointAtDistance(std::min(d, length)));
        }
        // Holds twelve more frames on the last point: the end of an open line, or 0.03 past the
        // start of a closed one, which overlaps the seam.
        for (int i = 0; i < 12 && curveRef && !IsStopped(); ++i) {
            MoveInstrumentTowards(curve.Path()->GetPointAtDistance(curve.Path()->IsClosedLoop() ? 0.03f : length));
        }
    }
    if (IsStopped()) {
        return false; // the finger stays down, the picture as it is
    }
    _game.Release();
    _game.Step();
    return true;
}

namespace {

// The elements of the painting screen the bot looks at.
SceneObject* StampPicture() { return FindObjectByName("Stamp Preview"); }

// The colour the shown line is drawn in (a stamp's: its picture's).
std::optional<Color> ColourOfLine(const PathCreator& curve, bool isStamp)
{
    // A stamp spot has no line mesh to read, so the colour comes from the preview sprite. Nullopt,
    // when the picture, renderer or material is absent, makes ChooseForLine leave the colour
    // alone.
    if (isStamp) {
        SceneObject* picture = StampPicture();
        const SpriteRenderer* sprite = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
        return sprite ? std::optional<Color>(sprite->Color()) : std::nullopt;
    }
    const MeshRenderer* line = curve.GameObject().GetComponent<MeshRenderer>();
    const MaterialPtr material = line ? line->SharedMaterial() : nullptr;
    return material ? std::optional<Color>(material->GetColor("_BaseColor")) : std::nullopt;
}

// Sum of the channel differences, alpha left out: (1, 0, 0) against (0.5, 0.5, 0) gives 1.
float ColourDistance(Color a, Color b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

} // namespace

bool WorkshopBot::AnswerServiceScreens()
{
    const auto shown = [](const char* root, const char* path) -> SceneObject* {
        SceneObject* object = FindObjectByName(root);
        Transform* child = object ? object->GetTransform().Find(path) : nullptr;
        return child && child->GameObject().ActiveInHierarchy() ? &child->GameObject() : nullptr;
    };
    // The advert goes first, and its root alone is enough to claim the frame: until the close
    // button shows, PlayUntil does not play the stage beneath.
    if (FindObjectByName("Full-screen Advert")) {
        if (SceneObject* close = shown("Full-screen Advert", "Advert Screen/Close Advert")) {
            TapElement(*close);
        } else {
            _game.Step(); // still counting down
        }
        return true;
    }
    if (SceneObject* accept = shown("Consent Dialog", "Consent Shade/Consent Card/Accept")) {
        TapElement(*accept);
        return true;
    }
    return false;
}

void WorkshopBot::TapElement(const SceneObject& element)
{
    _game.Tap(ScreenCenterOf(element));
    _game.Step(2);
}

void WorkshopBot::ChooseForLine(PathCreator& curve, bool isStamp)
{
    // Choosing an instrument runs frames, in which the curve may go; the colour is read from it
    // only if it is still there.
    const Ref<PathCreator> shown(&curve);
    ChooseInstrument(isStamp);
    if (!shown) {
        return;
    }
    if (const std::optional<Color> wanted = ColourOfLine(curve, isStamp)) {
        ChooseColour(*wanted);
    }
}

void WorkshopBot::ChooseInstrument(bool isStamp)
{
    // The instrument on the table, and the stamp picture on the spot.
    const ToolController* inHand = FindObjectOfType<ToolController>();
    const InstrumentItemSO* held = inHand ? inHand->Tool() : nullptr;
    const InstrumentItemType wanted = isStamp ? InstrumentItemType::STAMP : InstrumentItemType::BRUSH;
    const SceneObject* picture = isStamp ? StampPicture() : nullptr;
    const SpriteRenderer* shownStamp = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
    const TexturePtr stampImage = shownStamp && shownStamp->GetSprite() ? shownStamp->GetSprite()->GetTexture() : nullptr;
    // The kind must match, and the brush texture too when the stamp preview has one. For brushes
    // stampImage stays null, so any brush fits and the one in hand is kept.
    auto fits = [&](const InstrumentItemSO* item) {
        return item && item->ItemType() == wanted && (!stampImage || item->BrushTexture() == stampImage);
    };
    if (fits(held)) {
        return;
    }
    SceneObject* opener = FindObjectByName("Instrument Button");
    if (!opener) {
        return;
    }
    TapElement(*opener);
    SceneObject* entries = FindObjectByName("Instruments");
    if (!entries) {
        return;
    }
    // The entries are the instruments' pictures; the bot knows them by name.
    const SceneObject* choice = nullptr;
    // Fallback: the first entry of the right kind, used when none carries the previewed stamp's
    // texture. With neither, the picker is closed again so that it does not stay open.
    const SceneObject* sameKind = nullptr;
    for (const auto& child : entries->Children()) {
        const SceneObject* entry = child.get();
        const auto* item = DataAssets::Get<InstrumentItemSO>(entry->Name());
        if (item && item->ItemType() == wanted && !sameKind) {
            sameKind = entry;
        }
        if (fits(item) && !choice) {
            choice = entry;
        }
    }
    if (const SceneObject* tap = choice ? choice : sameKind) {
        TapElement(*tap);
    } else if (SceneObject* close = FindObjectByName("Close")) {
        TapElement(*close);
    }
}

void WorkshopBot::ChooseColour(Color wanted)
{
    // The strip lays out its swatches when the screen first shows.
    SceneObject* strip = nullptr;
    _game.StepUntil([&] {
        strip = FindObjectByName("Strip");
        return strip && !strip->Children().empty();
    }, 60);
    if (!strip) {
        return;
    }
    const SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& child : strip->Children()) {
        const SceneObject* swatch = child.get();
        const Image* image = swatch->ActiveSelf() ? swatch->GetComponent<Image>() : nullptr;
        if (!image) {
            continue;
        }
        const float d = ColourDistance(image->Color(), wanted);
        if (!best || d < bestDistance) {
            best = swatch;
            bestDistance = d;
        }
    }
    if (!best) {
        return;
    }
    // Already chosen: its mark shows.
    const HideChild* mark = best->GetComponent<HideChild>();
    if (mark && mark->child && mark->child.Get()->ActiveSelf()) {
        return;
    }
    // Scroll the strip until the swatch is on screen, then tap it.
    Camera* camera = Camera::Main();
    const float width = camera ? float(camera->PixelWidth()) : 540.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 at = ScreenCenterOf(*best);
        const float margin = 0.1f * width;
        if (at.x >= margin && at.x <= width - margin) {
            break;
        }
        // Distance to the nearer margin plus 5 % of the width, so the swatch ends inside it and
        // not on its edge. At width 1080 the margin is 108; a swatch at 1200 gives 972 - 1200 - 54
        // = -282 and, if the strip follows the finger, comes to 918.
        const float shift = (at.x < margin ? margin - at.x : width - margin - at.x) + (at.x < margin ? 0.05f : -0.05f) * width;
        const Vector2 from(0.5f * width, at.y);
        _game.Drag(from, from + Vector2(shift, 0.0f), 20);
        _game.Step(10); // a spring back, if the drag went past an end
    }
    TapElement(*best);
}

bool WorkshopBot::PlayTracingStage(float maxSeconds)
{
    const GameStateEnum stage = CurrentStage();
    if (stage != GameStateEnum::CUTTING && stage != GameStateEnum::PAINT) {
        return false;
    }
    const double startTime = _game.GetEngine().Time();
    auto elapsed = [&] { return float(_game.GetEngine().Time() - startTime); };
    while (elapsed() < maxSeconds && !StageLeft(stage) && !IsStopped()) {
        PathCreator* curve = ShownCurve();
        if (!curve || MarkerCount() == 0 || !Instrument()) {
            _game.Step(); // a line completing itself, or the next one on its way
            continue;
        }
        // A stamp spot shows no line, only its marker and the stamp's picture.
        const bool isStamp = curve->GameObject().GetComponent<MeshRenderer>() == nullptr;
        const Ref<PathCreator> shown(curve);
        if (stage == GameStateEnum::PAINT) {
            ChooseForLine(*curve, isStamp);
            // Choosing may have taken enough frames for the line or the instrument to go, so the
            // outer loop starts over with fresh lookups.
            if (!shown || !Instrument()) {
                continue;
            }
        }
        // Until the line goes (another line's markers may already be out while it completes).
        auto stillShown = [&] { return shown && shown->GameObject().ActiveInHierarchy(); };
        // One stroke may not complete the line, so up to three are tried while markers remain.
        // Once the markers are gone the line is left to complete itself.
        for (int attempt = 0; attempt < 3 && stillShown() && MarkerCount() > 0 && !StageLeft(stage) && !IsStopped();
             ++attempt) {
            TraceOnce(*curve, isStamp);
            _game.Step(5);
        }
        // Wait for the line to complete itself and the next to appear.
        _game.StepUntil([&] { return StageLeft(stage) || IsStopped() || !shown || !shown->GameObject().ActiveInHierarchy(); },
                        60 * 5);
    }
    return StageLeft(stage);
}

namespace {

// The bottom and top of an interface element on screen.
std::pair<float, float> ScreenSpanY(const SceneObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        return {0.0f, 0.0f};
    }
    const auto corners = rect->ScreenCorners();
    float lo = corners[0].y;
    float hi = corners[0].y;
    for (const Vector2& c : corners) {
        lo = std::min(lo, c.y);
        hi = std::max(hi, c.y);
    }
    return {lo, hi};
}

} // namespace

bool WorkshopBot::PlayBaking(float maxSeconds)
{
    const double startTime = _game.GetEngine().Time();
    bool holding = false;
    while (!StageLeft(GameStateEnum::BAKE) && !IsStopped() && _game.GetEngine().Time() - startTime < maxSeconds) {
        // What the player sees: the button, the gauge's fill and where the green band sits on it.
        SceneObject* button = FindObjectByName("Bake");
        SceneObject* gaugeObject = FindObjectByName("Heat Gauge");
        SceneObject* band = FindObjectByName("Green Band");
        Slider* gauge = gaugeObject ? gaugeObject->GetComponent<Slider>() : nullptr;
        if (!button || !gauge || !band) {
            if (holding) {
                _game.Release();
                holding = false;
            } else {
                _game.Step();
            }
            continue;
        }
        const auto [barLow, barHigh] = ScreenSpanY(*gaugeObject);
        const auto [bandLow, bandHigh] = ScreenSpanY(*band);
        const float barHeight = std::max(barHigh - barLow, 1.0f);
        // Everything is scaled to the bar's height, 0 at its bottom and 1 at its top. With the bar
        // from 100 to 500 and the band from 300 to 400, target is 250 / 400 = 0.625 and margin is
        // 0.25 * 100 / 400 = 0.0625.
        const float target = ((bandLow + bandHigh) * 0.5f - barLow) / barHeight;
        const float margin = 0.25f * (bandHigh - bandLow) / barHeight;
        const float level = (gauge->Value() - gauge->MinValue()) / std::max(gauge->MaxValue() - gauge->MinValue(), 1e-6f);
        // Two thresholds keep the finger from flickering: in that example it presses below 0.5625
        // and lets go above 0.625, and in between keeps what it was doing.
        if (!holding && level < target - margin) {
            _game.Press(ScreenCenterOf(*button));
            holding = true;
        } else if (holding && level > target) {
            _game.Release();
            holding = false;
        } else {
            _game.Step();
        }
    }
    // Reached on a timeout or a stop as well, so no press is carried out of the stage.
    if (holding) {
        _game.Release();
    }
    return StageLeft(GameStateEnum::BAKE);
}

bool WorkshopBot::PlayUntil(GameStateEnum until, float maxSeconds)
{
    const double startTime = _game.GetEngine().Time();
    // None ends the loop as well, so asking for None plays the craft to its end and returns true.
    while (CurrentStage() != until && CurrentStage() != GameStateEnum::None && !IsStopped() &&
           _game.GetEngine().Time() - startTime < double(maxSeconds)) {
        if (AnswerServiceScreens()) {
            continue;
        }
        const float left = maxSeconds - float(_game.GetEngine().Time() - startTime);
        switch (CurrentStage()) {
        case GameStateEnum::MOLDING: PlayMolding(left); break;
        case GameStateEnum::MOLDING_EDGE: PlayRim(left); break;
        case GameStateEnum::CUTTING:
        case GameStateEnum::PAINT: PlayTracingStage(left); break;
        case GameStateEnum::BAKE: PlayBaking(left); break;
        // Stages with no player here just run a frame at a time until the stage machine moves on.
        default: _game.Step(); break;
        }
    }
    return CurrentStage() == until;
}

} // namespace voralind
