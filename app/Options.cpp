/*
 * Turns the argument list into AppOptions in one pass from left to right, and holds the usage
 * text. An option with a value takes the following argument through a small lambda that also moves
 * the loop's index on. The first bad argument ends the parse with nullopt and a message in error,
 * so the caller gets no half-filled options. An option given twice keeps its last value.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace voralind {
namespace {

// The whole text must be the number: for "12x" from_chars stops at the x, ptr differs from end and
// the result is false. An empty text, a leading space or plus sign, and a value too big for T fail
// too. T sets the range, so a minus sign is refused for the unsigned seed.
template <typename T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Takes what strtof takes, so "1e-2" works, but so do "inf" and "nan": the caller has to check the
// range. out is written even when the result is false.
bool ParseFloat(const std::string& text, float& out)
{
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

} // namespace

// Written by hand: a new option needs its line here as well as its branch in ParseOptions.
std::string UsageText()
{
    return "Usage: voralind [options]\n"
           "  --headless            run without a window (the default when there is no display)\n"
           "  --frames N            stop after N frames\n"
           "  --fixed-dt SECONDS    step every frame by this much game time\n"
           "  --seed N              seed the random source (runs repeat with --fixed-dt)\n"
           "  --save-dir DIR        keep saves and preferences in DIR\n"
           "  --screenshot FILE     write the last frame as a PNG picture to FILE\n"
           "  --demo NAME           run a demo scene instead of the game (renderer, interface)\n"
           "  --scene N             start in scene N (0 the store, 1 the workshop)\n"
           "  --design NAME         every order crafts this design (Plate_00 ...)\n"
           "  --script FILE         play the timed touches written in FILE\n"
           "  --autoplay N          the bot plays N orders through the store, the days' orders in turn\n"
           "                        (in the window to watch; headless with --headless)\n"
           "  --autoplay-stop AT    stop the bot at \"cutting-half\", \"advert\", \"painted\", \"baking\" or\n"
           "                        \"presenting\"\n"
           "                        (with --screenshot)\n"
           "  --help                show this text\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error)
{
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, which lets "--frames -5" reach the range check
        // below. With "--frames" as the last argument there is nothing to take, and the error
        // reads "--frames needs a number of frames".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Sets a flag and goes on, so a bad argument after --help still fails the parse.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) {
                return std::nullopt;
            }
            // Zero passes. The default of -1, which means no frame limit, cannot be asked for by
            // number.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            const std::string* v = value("a frame time in seconds");
            if (!v) {
                return std::nullopt;
            }
            // The range is written as a negated "inside" test so that NaN is refused: its
            // comparisons are false, and "outside" tests would let it through. 1 passes, 0 and 1.5
            // do not.
            if (!ParseFloat(*v, o.fixedDeltaSeconds) || !(o.fixedDeltaSeconds > 0.0f && o.fixedDeltaSeconds <= 1.0f)) {
                error = "--fixed-dt needs seconds between 0 and 1, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) {
                return std::nullopt;
            }
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            // Tells a given seed of 0 from no seed at all: autoplay uses 0 in the first case and 1
            // in the second.
            o.hasSeed = true;
        } else if (a == "--save-dir") {
            const std::string* v = value("a folder");
            if (!v) {
                return std::nullopt;
            }
            // An empty string in AppOptions means the option was not given, so an empty value is
            // refused instead of being silently ignored.
            if (v->empty()) {
                error = "--save-dir needs a folder";
                return std::nullopt;
            }
            o.saveDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) {
                return std::nullopt;
            }
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshotPath = *v;
        } else if (a == "--demo") {
            const std::string* v = value("a demo name");
            if (!v) {
                return std::nullopt;
            }
            if (*v != "renderer" && *v != "interface") {
                error = "Unknown demo \"" + *v + "\" (there are: renderer, interface)";
                return std::nullopt;
            }
            o.demo = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene number");
            if (!v) {
                return std::nullopt;
            }
            // -1 stays reserved for "no scene given"; no upper limit is applied here.
            if (!ParseNumber(*v, o.scene) || o.scene < 0) {
                error = "--scene needs a scene number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--design") {
            const std::string* v = value("a design name");
            if (!v) {
                return std::nullopt;
            }
            // Whether the design exists is decided later, in PrepareGameContent, once the
            // content's readers are registered.
            if (v->empty()) {
                error = "--design needs a design name";
                return std::nullopt;
            }
            o.design = *v;
        } else if (a == "--script") {
            const std::string* v = value("a file name");
            if (!v) {
                return std::nullopt;
            }
            if (v->empty()) {
                error = "--script needs a file name";
                return std::nullopt;
            }
            o.scriptPath = *v;
        } else if (a == "--autoplay") {
            const std::string* v = value("a number of orders");
            if (!v) {
                return std::nullopt;
            }
            // 0 means autoplay is off, so an explicit count starts at 1.
            if (!ParseNumber(*v, o.autoplay) || o.autoplay < 1) {
                error = "--autoplay needs a number of orders, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--autoplay-stop") {
            const std::string* v = value("a stop point");
            if (!v) {
                return std::nullopt;
            }
            // Keep these names in step with StopPoint in Autoplay.cpp: it returns an empty
            // function for a name it does not know, and the bot would then play on without
            // stopping.
            if (*v != "cutting-half" && *v != "advert" && *v != "painted" && *v != "baking" && *v != "presenting") {
                error = "--autoplay-stop needs \"cutting-half\", \"advert\", \"painted\", \"baking\" or \"presenting\", not \"" +
                        *v + "\"";
                return std::nullopt;
            }
            o.autoplayStop = *v;
        } else {
            error = "Unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Options are checked one by one, not against each other: --autoplay-stop without --autoplay
    // is accepted here.
    return o;
}

} // namespace voralind
