// voralind in a web page: the same game as app/main.cpp, on the browser's canvas. The
// page's query turns into the command line (?autoplay=1&seed=3 is --autoplay 1 --seed 3;
// see voralind.html; --draw-every N makes the bot's frames shown only every Nth). Saves live in the browser's persistent storage. With --autoplay the
// bot plays its crafts first, each frame waiting for the browser's next animation
// frame, then the player has the game.
#include "app/Autoplay.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "data/CraftingObjectSO.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Host.h"
#include "platform/Render.h"
#include "platform/Sdk.h"
#include "platform/Storage.h"
#include "progress/MegaGameData.h"
#include "scenes/Scenes.h"
#include "scenes/workshop/WorkshopBot.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace voralind;

extern "C" void voralind_keep_dyncall(); // library.js

namespace {

constexpr int CanvasWidth = 540; // portrait, as on a phone; the page scales it
constexpr int CanvasHeight = 960;

// Waits for the page's go-ahead after the finished plate is shown (the test takes its
// picture then); a page without a hold goes on at once.
EM_ASYNC_JS(void, HoldForPicture, (), {
    if (Module.voralindHoldForPicture) await Module.voralindHoldForPicture();
});

// The progress the saves hold, one line on the console: what a reload must bring back.
void LogProgress()
{
    const std::shared_ptr<CraftingPlateInfo>& next = MegaGameData::PlateInfo();
    std::printf("voralind: progress: %d orders finished, %d coins, %.2f stars; next order %s\n",
                int(MegaGameData::OrderNumber()), int(MegaGameData::Money()), double(MegaGameData::TotalStars()),
                next && next->CraftingObjectSo ? next->CraftingObjectSo->AssetName().c_str() : "(none)");
    std::fflush(stdout);
}

// Wall-clock seconds of each whole frame, as the game measures them.
struct FrameTimes {
    std::vector<double> ticks;
    void Report(const char* what) const
    {
        if (ticks.empty()) {
            return;
        }
        std::vector<double> sorted = ticks;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&sorted](double q) { return sorted[size_t(q * double(sorted.size() - 1))] * 1000.0; };
        std::printf("voralind: frame times %s: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms over %zu frames\n",
                    what, at(0.5), at(0.99), sorted.back() * 1000.0, sorted.size());
        std::fflush(stdout);
    }
};

// The bot's crafts, as --autoplay does natively: one line per craft on the console.
int PlayAutoplay(FrameLoop& game, BrowserHost& host, int crafts, int drawEvery, FrameTimes& times)
{
    // Only the frames the page shows are drawn: the bot then plays drawEvery times faster
    // than real time (a software WebGL draws a frame in several of the browser's).
    host.SetWaitsForFrame(drawEvery);
    WorkshopBot bot(game);
    // The finished plate up in front of the stove, spinning, before the fade: the
    // moment the test's picture is taken.
    double presentedSince = -1.0;
    bool held = false;
    GameStateEnum stage = GameStateEnum::None;
    int64_t frames = 0;
    const uint32_t hook = game.GetEngine().AddFrameHook(FramePhase::Animate, [&](float) {
        // Each stage on the console, for whoever watches the page's log.
        if (++frames % 300 == 0) {
            std::printf("voralind: autoplay: frame %lld at %.1f s\n", static_cast<long long>(frames), Time::TimeAsDouble());
            std::fflush(stdout);
        }
        if (const GameStateEnum now = WorkshopBot::CurrentStage(); now != stage) {
            stage = now;
            std::printf("voralind: autoplay: stage %d at %.1f s\n", int(now), Time::TimeAsDouble());
            std::fflush(stdout);
        }
        if (stage != GameStateEnum::FINISH) {
            presentedSince = -1.0;
            held = false;
            return;
        }
        const double now = Time::TimeAsDouble();
        presentedSince = presentedSince < 0.0 ? now : presentedSince;
        if (!held && now - presentedSince >= 3.0) {
            // The canvas shows the frame before this one, a 60th of a second earlier.
            held = true;
            std::printf("voralind: the finished plate is on show\n");
            std::fflush(stdout);
            HoldForPicture();
        }
    });
    int failed = 0;
    for (int craft = 1; craft <= crafts; ++craft) {
        times.ticks.clear();
        const CraftSummary summary = PlayOrderFromStore(game, bot);
        std::printf("%s\n", CraftSummaryLine(craft, crafts, summary).c_str());
        std::fflush(stdout);
        times.Report("of the craft");
        failed += summary.finished ? 0 : 1;
    }
    game.GetEngine().RemoveFrameHook(hook);
    host.SetWaitsForFrame(0);
    std::printf("voralind: autoplay done, %d of %d crafts finished\n", crafts - failed, crafts);
    LogProgress();
    return failed;
}

} // namespace

int main(int argc, char** argv)
{
    voralind_keep_dyncall();
    // --draw-every N (the page's own): the bot's game draws and shows every Nth frame.
    std::vector<std::string> args(argv + 1, argv + argc);
    int drawEvery = 1;
    if (auto it = std::find(args.begin(), args.end(), "--draw-every"); it != args.end() && it + 1 != args.end()) {
        drawEvery = std::clamp(std::atoi((it + 1)->c_str()), 1, 60);
        args.erase(it, it + 2);
    }
    std::string error;
    const std::optional<AppOptions> parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "voralind: %s\n", error.c_str());
        BrowserHost::ShowPageMessage("Voralind: " + error);
        return 2;
    }
    const AppOptions& options = *parsed;
    const std::filesystem::path saves = options.saveDir.empty() ? std::filesystem::path("/saves") : std::filesystem::path(options.saveDir);
    if (!BrowserHost::MountSaveFolder(saves)) {
        Log::Warning("host", "The browser keeps no saves: progress lasts until the page closes");
    }
    Storage::SetDataPath(saves);
    Random::InitState(options.hasSeed ? options.seed : uint32_t(emscripten_get_now()));
    auto analytics = std::make_shared<FileAnalytics>(Storage::DataPath() / "analytics.jsonl");
    analytics->Initialize(nullptr);
    Analytics::SetService(analytics);
    if (!PrepareGameContent(options)) {
        return 2;
    }

    // They live as long as the page: main returns into the browser's loop.
    static Engine engine;
    static BrowserHost host;
    if (!host.Open(CanvasWidth, CanvasHeight)) {
        return 1;
    }
    host.AttachRenderer(engine);
    RegisterScenes(engine);
    // The bot plays on game time, a fixed step a frame; the player on the browser's clock.
    static FrameLoop game(engine, &host, {.fixedDeltaSeconds = options.autoplay > 0 ? 1.0f / 60.0f : 0.0f});
    static FrameTimes times;
    game.SetFrameObserver([](const FrameTiming& timing) { times.ticks.push_back(timing.frameSeconds); });
    const int firstScene = options.scene >= 0 ? options.scene : StoreSceneIndex;
    engine.LoadSceneNow(firstScene);
    if (engine.ActiveSceneIndex() != firstScene) {
        std::fprintf(stderr, "voralind: there is no scene %d\n", firstScene);
        return 2;
    }
    game.Step();
    LogProgress();
    if (options.autoplay > 0) {
        PlayAutoplay(game, host, options.autoplay, drawEvery, times);
        times.ticks.clear();
    }
    BrowserHost::RunMainLoop([] {
        game.Step();
        // Every ten seconds of play, the frame times so far (the page's console).
        if (times.ticks.size() == 600) {
            times.Report("of the last 600 frames");
            times.ticks.clear();
        }
    });
    return 0;
}
