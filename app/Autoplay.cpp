#include "app/Autoplay.h"

#include "app/Screenshot.h"
#include "crafting/GameManager.h"
#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "platform/Core.h"
#include "platform/Host.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "progress/MegaGameData.h"
#include "scenes/Scenes.h"
#include "scenes/StartScene.h"
#include "scenes/workshop/WorkshopBot.h"
#include "surface/DrawPatternGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace voralind {
namespace {

std::function<bool()> StopPoint(const std::string& at)
{
    if (at == "cutting-half") {
        return [] {
            DrawPatternGame* game = FindObjectOfType<DrawPatternGame>();
            // Half the points passed and the next line's markers out, part of it cut.
            return WorkshopBot::CurrentStage() == GameStateEnum::CUTTING && game && game->ProgressBar() &&
                   game->ProgressBar()->FillAmount() >= 0.5f && game->CanLoad() &&
                   game->SpheresInCurrentPattern() > 0;
        };
    }
    if (at == "advert") {
        // A full-screen advert is up (the interstitial after cutting, from the fourth order).
        return [] { return FindObjectByName("Full-screen Advert") != nullptr; };
    }
    if (at == "painted") {
        // Once painting is over: the template is put away and the plate shows its colours.
        auto painting = std::make_shared<bool>(false);
        return [painting] {
            const bool now = WorkshopBot::CurrentStage() == GameStateEnum::PAINT;
            const bool over = *painting && !now;
            *painting = *painting || now;
            return over;
        };
    }
    if (at == "baking") {
        // Four seconds into the bake: the plate is in, the fire up, the heat held in the band.
        auto since = std::make_shared<double>(-1.0);
        return [since] {
            if (WorkshopBot::CurrentStage() != GameStateEnum::BAKE) {
                return false;
            }
            const double now = Time::TimeAsDouble();
            if (*since < 0.0) {
                *since = now;
            }
            return now - *since >= 6.0;
        };
    }
    if (at == "presenting") {
        // The finished plate up in front of the stove, spinning, its stars counted in; before the fade.
        auto since = std::make_shared<double>(-1.0);
        return [since] {
            if (WorkshopBot::CurrentStage() != GameStateEnum::FINISH) {
                return false;
            }
            const double now = Time::TimeAsDouble();
            if (*since < 0.0) {
                *since = now;
            }
            return now - *since >= 3.0;
        };
    }
    return {};
}

// The frames of a run, whole (the swap included), by the wall clock. A scene's load and
// its first frame are counted apart, together: they build the workshop and its two 2048²
// surfaces, which has a budget of its own. The workshop's entry (from the frame Start
// loads it in to its first frame) is also counted alone: the start screen's own load
// is not what the player waits for after tapping Start.
struct FrameTimes {
    FrameMeter playing;      // the run's frames, loads left out
    FrameMeter craftPlaying; // the same, for the craft being played
    double worstLoading = 0.0;
    double craftLoading = 0.0;
    double craftEntry = 0.0;
    double firstEntry = 0.0;      // the first craft's
    double worstLaterEntry = 0.0; // every later craft's, at most
    int worstCraft = 0;
    int64_t frames = 0;
};

constexpr double FrameBudgetSeconds = 1.0 / 60.0;
constexpr double SceneLoadBudgetSeconds = 0.150;
constexpr double LaterEntryBudgetSeconds = 0.050;
constexpr double MemoryBudgetMiB = 120.0;

} // namespace

std::string CraftSummaryLine(int craft, int crafts, const CraftSummary& summary)
{
    char score[32];
    std::snprintf(score, sizeof score, "%.2f", double(summary.score));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", summary.seconds);
    const char* outcome = summary.finished ? "finished" : (summary.stopped ? "stopped" : "did not finish");
    return Concat("Craft ", craft, " of ", crafts, ": ",
                  summary.design.empty() ? std::string("(no design)") : summary.design, " ", outcome, ", stars ",
                  score, ", coins ", summary.coins, ", ", seconds, " s");
}

CraftSummary PlayCraftFromStartScreen(FrameLoop& game, WorkshopBot& bot, float maxSeconds)
{
    Engine& engine = game.GetEngine();
    CraftSummary summary;
    if (engine.ActiveSceneIndex() != StoreSceneIndex) {
        engine.LoadSceneNow(StoreSceneIndex);
    }
    game.Step(); // the screen laid out, as the player first sees it
    // The first start asks for consent over the screen; a show may be on from before.
    for (int frame = 0; frame < 600 && bot.AnswerServiceScreens(); ++frame) {
    }
    StartScene* screen = FindObjectOfType<StartScene>();
    SceneObject* start = FindObjectByName("Start");
    if (!screen || !screen->Order() || !screen->Order()->CraftingObjectSo || !start) {
        Log::Error("autoplay", "The start screen has no order to craft");
        return summary;
    }
    const std::shared_ptr<CraftingPlateInfo> order = screen->Order();
    summary.design = order->CraftingObjectSo->AssetName();

    // The craft record lives only as long as the workshop: read it every frame.
    float score = 0.0f;
    int32_t money = 0;
    const uint32_t watch = engine.AddFrameHook(FramePhase::Animate, [&score, &money](float) {
        if (GameManager* manager = GameManager::Instance(); manager && manager->Params()) {
            score = manager->Params()->Stars();
            money = manager->Params()->Money();
        }
    });
    const double began = engine.Time();
    game.Tap(ScreenCenterOf(*start));
    const auto inWorkshop = [&engine] { return engine.ActiveSceneIndex() == WorkshopSceneIndex; };
    if (!inWorkshop() && !game.StepUntil(inWorkshop, 60)) {
        Log::Error("autoplay", "Start did not open the workshop");
        engine.RemoveFrameHook(watch);
        return summary;
    }
    // The craft begins when the manager starts, in the workshop's first frame.
    game.StepUntil([] { return WorkshopBot::CurrentStage() != GameStateEnum::None; }, 10);

    bot.PlayUntil(GameStateEnum::None, maxSeconds);
    summary.stopped = bot.IsStopped();
    summary.finished = WorkshopBot::CurrentStage() == GameStateEnum::None && !summary.stopped;
    if (!bot.IsStopped()) {
        // The finish stage goes back to the start screen by itself; a workshop without
        // one, or a craft that ran out of time, is left here.
        if (engine.ActiveSceneIndex() != StoreSceneIndex) {
            engine.LoadScene(StoreSceneIndex);
            game.Step();
        }
    }
    engine.RemoveFrameHook(watch);
    summary.seconds = engine.Time() - began;
    // What the finish stage writes into the order: the score rounded up, the coins.
    summary.score = score;
    summary.stars = int32_t(std::ceil(score));
    summary.coins = money;
    return summary;
}

int RunAutoplay(const AppOptions& options)
{
    Random::InitState(options.hasSeed ? options.seed : 1u);
    Engine engine;
    HeadlessHost headlessHost;
    WindowHost windowHost;
    IHost* host = &headlessHost;
    if (!options.headless && HasDisplay()) {
        if (windowHost.Open({})) {
            host = &windowHost;
        } else {
            Log::Warning("host", "No window could be opened; running headless");
        }
    }
    if (!host->HasWindow()) {
        engine.Input().SetScreenSize({540.0f, 960.0f});
    }
    // Headless, the renderer draws only the cameras the game renders itself (the finished
    // plate's picture) and the screenshot's frame: with nothing to show the frames on,
    // drawing each of them is wasted (and the software rasteriser heaps them up unflushed).
    RenderDevice& renderer = host->AttachRenderer(engine);
    renderer.SetDrawsFrames(host->HasWindow());
    // Paced in a window, to watch: game time at the speed of real time.
    FrameLoop game(engine, host,
                   {.fixedDeltaSeconds = options.fixedDeltaSeconds > 0.0f ? options.fixedDeltaSeconds : 1.0f / 60.0f,
                    .paced = host->HasWindow()});
    RegisterScenes(engine);
    if (!options.design.empty()) {
        StartScene::SetDesignOverride(DataAssets::Get<CraftingObjectSO>(options.design));
    }

    FrameTimes times;
    int loadingFrames = 0; // the frame that loads a scene and the scene's first frame
    double loading = 0.0;
    bool enteringWorkshop = false;
    int craft = 0;
    engine.SceneLoaded.Add([&loadingFrames, &loading, &enteringWorkshop](int index) {
        loadingFrames = 2;
        loading = 0.0;
        enteringWorkshop = index == WorkshopSceneIndex;
    });
    game.SetFrameObserver([&](const FrameTiming& timing) {
        const double seconds = timing.frameSeconds;
        ++times.frames;
        if (loadingFrames > 0) {
            loading += seconds;
            times.worstLoading = std::max(times.worstLoading, loading);
            times.craftLoading = std::max(times.craftLoading, loading);
            if (enteringWorkshop) {
                times.craftEntry = std::max(times.craftEntry, loading);
            }
            --loadingFrames;
        } else {
            if (seconds > times.playing.Worst()) {
                times.worstCraft = craft;
            }
            times.playing.Add(seconds);
            times.craftPlaying.Add(seconds);
        }
    });

    WorkshopBot bot(game);
    const std::function<bool()> stopAt = StopPoint(options.autoplayStop);
    bot.SetStopWhen([stopAt, &game] { return game.IsClosed() || (stopAt && stopAt()); });
    engine.LoadSceneNow(StoreSceneIndex);

    int failed = 0;
    int64_t runPeakBytes = 0; // each craft restarts the high-water mark
    for (craft = 1; craft <= options.autoplay && !game.IsClosed(); ++craft) {
        times.craftPlaying.Clear();
        times.craftLoading = times.craftEntry = 0.0;
        const bool craftPeak = ResetPeakResidentBytes(); // else the peak since the start
        const CraftSummary summary = PlayCraftFromStartScreen(game, bot);
        if (game.IsClosed()) {
            break;
        }
        const int64_t craftPeakBytes = PeakResidentBytes();
        runPeakBytes = std::max(runPeakBytes, craftPeakBytes);
        if (craft == 1) {
            times.firstEntry = times.craftEntry;
        } else {
            times.worstLaterEntry = std::max(times.worstLaterEntry, times.craftEntry);
        }
        std::printf("%s; worst frame %.1f ms (median %.2f ms, 99th percentile %.2f ms), scene load %.1f ms "
                    "(workshop entry %.1f ms), peak memory %.1f MiB%s\n",
                    CraftSummaryLine(craft, options.autoplay, summary).c_str(), times.craftPlaying.Worst() * 1000.0,
                    times.craftPlaying.Median() * 1000.0, times.craftPlaying.Percentile(0.99) * 1000.0,
                    times.craftLoading * 1000.0, times.craftEntry * 1000.0, double(craftPeakBytes) / (1024.0 * 1024.0),
                    craftPeak ? "" : " (since the start)");
        std::fflush(stdout);
        if (summary.stopped) {
            break;
        }
        failed += summary.finished ? 0 : 1;
    }

    const double peakMiB = double(std::max(runPeakBytes, PeakResidentBytes())) / (1024.0 * 1024.0);
    std::printf("Frames %.2f ms median, %.2f ms 99th percentile, worst %.1f ms playing (craft %d; a frame is %.1f ms), "
                "%.1f ms from a scene load to its first frame (budget %.0f ms), workshop entry %.1f ms on the first "
                "craft and at most %.1f ms after it (budget %.0f ms), "
                "over %lld frames; peak memory %.1f MiB (budget %.0f MiB)\n",
                times.playing.Median() * 1000.0, times.playing.Percentile(0.99) * 1000.0,
                times.playing.Worst() * 1000.0, times.worstCraft, FrameBudgetSeconds * 1000.0,
                times.worstLoading * 1000.0, SceneLoadBudgetSeconds * 1000.0, times.firstEntry * 1000.0,
                times.worstLaterEntry * 1000.0, LaterEntryBudgetSeconds * 1000.0,
                static_cast<long long>(times.frames), peakMiB, MemoryBudgetMiB);
    std::fflush(stdout);
    game.SetFrameObserver({});
    StartScene::SetDesignOverride(nullptr);

    if (!options.screenshotPath.empty()) {
        renderer.RequestScreenCapture();
        game.Step();
        if (!WriteScreenshot(renderer, options.screenshotPath)) {
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}

} // namespace voralind
