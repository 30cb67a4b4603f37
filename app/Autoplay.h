// Autoplay: the bot crafts orders in the workshop headless, as a careful player would,
// and prints a line per craft on stdout: its design, stars, coins and game-time duration. With a stop point and a screenshot path it stops
// there and writes the screen.
#pragma once

#include "app/Options.h"

namespace voralind {

// Runs options.autoplay crafts; 0 on success, 1 when a craft did not finish or the
// screenshot could not be written.
int RunAutoplay(const AppOptions& options);

} // namespace voralind
