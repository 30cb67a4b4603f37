// Hint: the hand that glides along the current pattern line, holding the instrument's
// picture, when the player has been idle (the tracing game starts it). While it runs
// the point markers pulse; a touch stops it at its next step.
//
// Lifecycle: its object is inactive while no hint is shown; ShowHint activates it and
// must run on this component.
#pragma once

#include "data/InstrumentItemType.h"
#include "platform/Core.h"
#include "platform/Path.h"
#include "platform/Render.h"

#include <cstdint>

namespace voralind {

class DrawPatternGame;

class Hint : public Component {
public:
    // Shows an instrument of type item: brushes and stamps show sprite, the knife keeps
    // the authored picture; each has its own picture scale.
    void ChangeImage(SpritePtr sprite, InstrumentItemType item);
    // Runs the hand along path, fading out towards the end; start it on this component.
    Routine ShowHint(PathCreator* path);

    bool Stop() const { return _stop; }
    void SetStop(bool stop) { _stop = stop; }
    voralind::DrawPatternGame* DrawPatternGame() const;
    void SetDrawPatternGame(voralind::DrawPatternGame* game);

    // Authored
    void SetFinger(SpriteRenderer* finger) { _finger = finger; }
    void SetToolRenderer(SpriteRenderer* tool) { _tool = tool; }
    SpriteRenderer* ToolRenderer() const { return _tool.Get(); }

    static constexpr float BrushScale = 0.03f;
    static constexpr float StampScale = 0.04f;
    static constexpr float ToolScale = 0.025f;

private:
    static void StopAllHighlights();
    void Finish();

    Ref<SpriteRenderer> _finger;
    Ref<SpriteRenderer> _tool;
    float _timePassed = 0.0f;
    bool _stop = false;
    int32_t _slow = 16;
    Ref<voralind::DrawPatternGame> _drawPatternGame;
};

} // namespace voralind
