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
#include "ui/ProgressController.h"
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
// surfaces, which has a budget of its own. The workshop's entry (from the frame the fade
// loads it in to its first frame) is also counted alone: the store's own load is not what
// the player waits for after tapping Craft.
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
    return Concat("Craft ", craft, " of ", crafts, ": day ", summary.day + 1, " order ", summary.order + 1, ", ",
                  summary.design.empty() ? std::string("(no design)") : summary.design, " ", outcome, ", stars ",
                  score, ", coins ", summary.coins, ", diamonds ", summary.diamonds, ", ", seconds, " s");
}

namespace {

// A button the player can press now: on screen and interactable.
Button* PressableButton(std::string_view name)
{
    SceneObject* object = FindObjectByName(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->Interactable() ? button : nullptr;
}

// Taps through the reward panels until the main panel offers the craft again.
bool TapThroughRewards(FrameLoop& game, WorkshopBot& bot, float maxSeconds)
{
    Engine& engine = game.GetEngine();
    const double until = engine.Time() + maxSeconds;
    while (engine.Time() < until && !game.IsClosed()) {
        if (bot.AnswerServiceScreens()) {
            continue; // a consent dialog or an advert over the store comes first
        }
        const SceneObject* rewards = FindObjectByName("StoreRewardCanvas");
        if (!rewards && PressableButton("Craft")) {
            return true;
        }
        for (const char* name : {"Plate Next", "Next", "Day Next"}) {
            if (Button* button = PressableButton(name)) {
                game.Tap(ScreenCenterOf(button->GameObject()));
                break;
            }
        }
        game.StepSeconds(0.25f);
    }
    return false;
}

} // namespace

CraftSummary PlayOrderFromStore(FrameLoop& game, WorkshopBot& bot, float maxSeconds)
{
    Engine& engine = game.GetEngine();
    CraftSummary summary;
    if (engine.ActiveSceneIndex() != StoreSceneIndex) {
        engine.LoadSceneNow(StoreSceneIndex);
    }
    game.Step(); // the store laid out, as the player first sees it
    if (!TapThroughRewards(game, bot, 60.0f)) {
        Log::Error("autoplay", "The store offers no order to craft");
        return summary;
    }
    const ProgressController* progress = FindObjectOfType<ProgressController>();
    const std::shared_ptr<CraftingPlateInfo> order = MegaGameData::PlateInfo();
    Button* craft = PressableButton("Craft");
    if (!progress || !order || !order->CraftingObjectSo || !craft) {
        Log::Error("autoplay", "The store offers no order to craft");
        return summary;
    }
    summary.design = order->CraftingObjectSo->AssetName();
    summary.day = progress->CurrentDay();
    summary.order = progress->GetCurrentOrderIndex();
    const int32_t coinsBefore = MegaGameData::Money();
    const int32_t diamondsBefore = MegaGameData::Diamonds();

    // The craft record lives only as long as the workshop: read it every frame.
    float score = 0.0f;
    const uint32_t watch = engine.AddFrameHook(FramePhase::Animate, [&score](float) {
        if (GameManager* manager = GameManager::Instance(); manager && manager->Params()) {
            score = manager->Params()->Stars();
        }
    });
    const double began = engine.Time();
    game.Tap(ScreenCenterOf(craft->GameObject()));
    const auto inWorkshop = [&engine] { return engine.ActiveSceneIndex() == WorkshopSceneIndex; };
    if (!inWorkshop() && !game.StepUntil(inWorkshop, 300)) {
        Log::Error("autoplay", "The craft button did not open the workshop");
        engine.RemoveFrameHook(watch);
        return summary;
    }
    // The craft begins when the manager starts, in the workshop's first frame.
    game.StepUntil([] { return WorkshopBot::CurrentStage() != GameStateEnum::None; }, 10);

    bot.PlayUntil(GameStateEnum::None, maxSeconds);
    summary.stopped = bot.IsStopped();
    summary.finished = WorkshopBot::CurrentStage() == GameStateEnum::None && !summary.stopped;
    engine.RemoveFrameHook(watch);
    summary.score = score;
    summary.stars = int32_t(std::ceil(score));
    if (!bot.IsStopped()) {
        // The finish stage goes back to the store by itself; a workshop without one, or a
        // craft that ran out of time, is left here.
        const auto inStore = [&engine] { return engine.ActiveSceneIndex() == StoreSceneIndex; };
        if (!game.StepUntil(inStore, 600)) {
            engine.LoadScene(StoreSceneIndex);
            game.Step();
        }
        game.Step();
        if (const ProgressController* back = FindObjectOfType<ProgressController>(); back && back->Order()) {
            summary.stars = int32_t(back->Order()->OrderStars);
        }
        if (!TapThroughRewards(game, bot, 60.0f)) {
            Log::Error("autoplay", "The reward panels did not close");
        }
    }
    summary.seconds = engine.Time() - began;
    // What the reward panels paid.
    summary.coins = MegaGameData::Money() - coinsBefore;
    summary.diamonds = MegaGameData::Diamonds() - diamondsBefore;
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
        ProgressController::SetDesignOverride(DataAssets::Get<CraftingObjectSO>(options.design));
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
    int64_t totalCoins = 0;
    int64_t totalDiamonds = 0;
    int64_t runPeakBytes = 0; // each craft restarts the high-water mark
    for (craft = 1; craft <= options.autoplay && !game.IsClosed(); ++craft) {
        times.craftPlaying.Clear();
        times.craftLoading = times.craftEntry = 0.0;
        const bool craftPeak = ResetPeakResidentBytes(); // else the peak since the start
        const CraftSummary summary = PlayOrderFromStore(game, bot);
        totalCoins += summary.coins;
        totalDiamonds += summary.diamonds;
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

    std::printf("Played %d orders: coins %lld, diamonds %lld\n", std::min(craft, options.autoplay + 1) - 1,
                static_cast<long long>(totalCoins), static_cast<long long>(totalDiamonds));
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
    ProgressController::SetDesignOverride(nullptr);

    if (!options.screenshotPath.empty()) {
        renderer.RequestScreenCapture();
        game.Step();
        if (!WriteScreenshot(renderer, options.screenshotPath)) {
            engine.Quit();
            return 1;
        }
    }
    engine.Quit(); // as a player's quit: what is kept at quit is kept
    return failed == 0 ? 0 : 1;
}

} // namespace voralind
