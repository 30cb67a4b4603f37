// Autoplay: the bot plays the store's orders one after another as a careful player would:
// it taps the craft button, plays every stage of the workshop by touch, comes back to the
// store and taps through the reward panels, which set up the next order of the day. It
// prints one line per order (day, order, design, stars, coins, diamonds, game seconds,
// its frames' worst, median and 99th percentile, swap included, and peak memory), the
// run's totals and, at the end, the same figures for the run. Headless, or in the window to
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
    int32_t coins = 0;       // the coins the reward panels paid for it
    int32_t diamonds = 0;    // the diamonds paid (a completed day's)
    int day = 0;             // the order's 0-based day and place in it
    int order = 0;
    double seconds = 0.0;    // game time from the tap on Craft to the store's main panel again
    bool finished = false;   // the craft reached its end (false: time ran out or the bot stopped)
    bool stopped = false;    // the bot stopped at its stop point
};

// "Craft 2 of 3: day 1 order 2, Plate_01 finished, stars 2.84, coins 75, diamonds 0, 101.3 s"
// ("stopped" at a stop point, "did not finish" when time ran out).
std::string CraftSummaryLine(int craft, int crafts, const CraftSummary& summary);

// Plays one order from the store (loaded first when another scene is on) by touches:
// the craft button, the workshop, the reward panels, back to the main panel. When the
// workshop does not go back by itself once the craft is over, the store is loaded here.
// maxSeconds of game time bound the workshop.
CraftSummary PlayOrderFromStore(FrameLoop& game, WorkshopBot& bot, float maxSeconds = 600.0f);

// Runs options.autoplay crafts; 0 on success, 1 when a craft did not finish or the
// screenshot could not be written.
int RunAutoplay(const AppOptions& options);

} // namespace voralind
