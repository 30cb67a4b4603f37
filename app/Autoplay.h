// Autoplay: the bot crafts orders one after another as a careful player would, each from
// the start screen: it taps Start, plays every stage of the workshop by touch and comes
// back to the start screen, which sets up the next design in turn. It prints one line
// per craft (design, stars, coins, game seconds, its frames' worst, median and 99th
// percentile, swap included, and peak memory) and, at the end, the same for the run. Headless, or in the window to
// watch at the speed of real time. With a stop point and a screenshot path it stops
// there and writes the screen.
#pragma once

#include "app/Options.h"

#include <cstdint>
#include <string>

namespace voralind {

class FrameLoop;
class WorkshopBot;

// What one craft came to.
struct CraftSummary {
    std::string design;      // asset name of the crafted design
    int32_t stars = 0;       // whole stars, the star score rounded up (as the order records them)
    float score = 0.0f;      // the craft record's star score, unrounded
    int32_t coins = 0;       // the craft's coins
    double seconds = 0.0;    // game time from the tap on Start to the start screen again
    bool finished = false;   // the craft reached its end (false: time ran out or the bot stopped)
    bool stopped = false;    // the bot stopped at its stop point
};

// "Craft 2 of 3: Plate_01 finished, stars 2.84, coins 75, 101.3 s" ("stopped" at a stop
// point, "did not finish" when time ran out).
std::string CraftSummaryLine(int craft, int crafts, const CraftSummary& summary);

// Plays one craft from the start screen (loaded first when another scene is on) and
// returns to it: when the workshop does not go back by itself once the craft is over,
// the start screen is loaded here. maxSeconds of game time bound the workshop.
CraftSummary PlayCraftFromStartScreen(FrameLoop& game, WorkshopBot& bot, float maxSeconds = 600.0f);

// Runs options.autoplay crafts; 0 on success, 1 when a craft did not finish or the
// screenshot could not be written.
int RunAutoplay(const AppOptions& options);

} // namespace voralind
