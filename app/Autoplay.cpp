#include "app/Autoplay.h"

#include "app/Screenshot.h"
#include "crafting/GameManager.h"
#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/HeadlessGame.h"
#include "platform/host/Host.h"
#include "platform/render/gl/RenderDevice.h"
#include "progress/MegaGameData.h"
#include "scenes/Scenes.h"
#include "scenes/workshop/WorkshopBot.h"
#include "surface/DrawPatternGame.h"

#include <cstdio>
#include <memory>

namespace voralind {
namespace {

constexpr const char* DefaultDesign = "Plate_00";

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

} // namespace

int RunAutoplay(const AppOptions& options)
{
    HeadlessGame game({.fixedDeltaSeconds = 1.0f / 60.0f, .seed = options.hasSeed ? options.seed : 1u});
    HeadlessHost host;
    RenderDevice* renderer = options.screenshotPath.empty() ? nullptr : &host.AttachRenderer(game.GetEngine());
    RegisterScenes(game.GetEngine());
    const CraftingObjectSO* design =
        DataAssets::Get<CraftingObjectSO>(options.design.empty() ? std::string(DefaultDesign) : options.design);
    if (!design) {
        Log::Error("autoplay", "There is no design to craft");
        return 1;
    }
    WorkshopBot bot(game);
    bot.SetStopWhen(StopPoint(options.autoplayStop));
    int failed = 0;
    for (int craft = 1; craft <= options.autoplay; ++craft) {
        auto order = std::make_shared<CraftingPlateInfo>();
        order->CraftingObjectSo = design;
        MegaGameData::SetPlateInfo(order);
        game.LoadScene(WorkshopSceneIndex);
        game.Step(2);
        const double start = Time::TimeAsDouble();
        // The craft's results are read while the finish stage runs: the workshop and its
        // manager are gone once the store is loaded.
        bot.PlayUntil(GameStateEnum::FINISH, 600.0f);
        float stars = 0.0f;
        int32_t coins = 0;
        if (GameManager* manager = GameManager::Instance(); manager && manager->Params()) {
            stars = manager->Params()->Stars();
            coins = manager->Params()->Money();
        }
        if (!bot.IsStopped()) {
            bot.PlayUntil(GameStateEnum::None, 30.0f);
        }
        const bool finished = WorkshopBot::CurrentStage() == GameStateEnum::None;
        const char* outcome = finished ? "finished" : (bot.IsStopped() ? "stopped" : "did not finish");
        std::printf("Craft %d of %d: %s %s, stars %g, coins %d, %.1f s\n", craft, options.autoplay,
                    design->AssetName().c_str(), outcome, double(stars), int(coins), Time::TimeAsDouble() - start);
        std::fflush(stdout);
        if (bot.IsStopped()) {
            break;
        }
        failed += finished ? 0 : 1;
    }
    if (renderer) {
        renderer->RequestScreenCapture();
        game.Step();
        if (!WriteScreenshot(*renderer, options.screenshotPath)) {
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}

} // namespace voralind
