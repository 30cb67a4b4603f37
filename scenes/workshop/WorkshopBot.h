// WorkshopBot: plays a craft in the workshop like a careful player, through touches
// only. It looks at the scene as a player would: the clay and the rim on screen, the
// one pattern line that is shown (its curve and colour), the point markers (tagged
// "SphereHelper"), the stamp picture on a stamp's spot and the instrument lying on the
// table, and it drags the instrument along the line. While painting it first takes the
// line's colour from the colour strip and, when the instrument in hand is not the kind
// the line wants (a brush for lines, the stamp shown for stamps), another one from the
// instrument picker. It reads the stage machine only to know which stage is on.
//
//   WorkshopBot bot(game);
//   bot.PlayMolding(20.0f);        // rubs the clay until the stage moves on
//   bot.PlayTracingStage(120.0f);  // traces every line, taps every stamp
//   bot.PlayBaking(30.0f);         // holds the heat in the gauge's green band
#pragma once

#include "crafting/GameStateEnum.h"
#include "platform/Core.h"

#include <functional>

namespace voralind {

class FrameLoop;
class PathCreator;
class SceneObject;

class WorkshopBot {
public:
    explicit WorkshopBot(FrameLoop& game) : _game(game) {}

    // The stage now on (None when the craft is over or there is no workshop).
    static GameStateEnum CurrentStage();

    // Each plays its stage until the stage machine moves on or maxSeconds of game time
    // pass; true when the stage ended.
    bool PlayMolding(float maxSeconds);
    bool PlayRim(float maxSeconds);
    bool PlayTracingStage(float maxSeconds);
    // Holds the bake button while the heat gauge reads below the middle of its green
    // band and lets go above it, until the stove is done.
    bool PlayBaking(float maxSeconds);
    // Plays whatever comes until the stage is `until` (or the craft ends).
    bool PlayUntil(GameStateEnum until, float maxSeconds);

    // A service's screen over the game, answered as a player would: the consent dialog
    // accepted, an advert watched to its end and closed. True when one was on (the frame
    // went to it).
    bool AnswerServiceScreens();

    // The bot stops playing (mid-stroke, finger down) once this holds; checked every frame.
    void SetStopWhen(std::function<bool()> stop) { _stopWhen = std::move(stop); }
    bool IsStopped() const { return _stopWhen && _stopWhen(); }

    // Speed of the instrument along a line, world units per second.
    void SetTraceSpeed(float unitsPerSecond) { _traceSpeed = unitsPerSecond; }

private:
    bool TraceOnce(PathCreator& curve, bool isStamp);
    // Painting: the instrument and the colour the shown line asks for.
    void ChooseForLine(PathCreator& curve, bool isStamp);
    void ChooseInstrument(bool isStamp);
    void ChooseColour(Color wanted);
    void TapElement(const SceneObject& element);
    // One frame with the finger where it must be for the instrument to come to `world`.
    void MoveInstrumentTowards(Vector3 world);
    Vector2 ScreenOf(Vector3 world) const;
    bool StageLeft(GameStateEnum stage) const { return CurrentStage() != stage; }

    FrameLoop& _game;
    Vector2 _fingerOffset{0.0f}; // finger minus instrument on screen, kept for a stroke
    float _traceSpeed = 0.3f;
    std::function<bool()> _stopWhen;
};

} // namespace voralind
