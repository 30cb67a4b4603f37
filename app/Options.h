// The game program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voralind {

struct AppOptions {
    bool headless = false;        // no window even when a display is there
    int frames = -1;              // stop after N frames (-1: until closed; headless default below)
    float fixedDeltaSeconds = 0.0f; // 0: real time in the window, 1/60 s headless
    uint32_t seed = 0;            // 0: from the clock
    bool hasSeed = false;
    std::string saveDir;          // empty: the default data folder
    std::string screenshotPath;   // non-empty: write the last frame there as a PNG
    std::string demo;             // non-empty: run this demo scene instead of the game ("renderer", "interface")
    int scene = -1;               // start in this scene (0 store, 1 workshop); -1: the store
    std::string design;           // non-empty: every order crafts this design ("Plate_01")
    std::string scriptPath;       // non-empty: play the timed touches of this file (see TouchScript)
    int autoplay = 0;             // > 0: the bot crafts this many orders, then the game quits
    std::string autoplayStop;     // "cutting-half", "painted", "baking" or "presenting": the bot stops there (for a screenshot)
    bool help = false;
};

inline constexpr int DefaultHeadlessFrames = 600;

// Parses argv; on a bad argument returns nullopt and sets error to a line for the player.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

} // namespace voralind
