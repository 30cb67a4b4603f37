// voralind: the game program. Chooses the window host or the headless host, registers
// the scenes, loads scene 0 (or the one asked for) and runs the frame loop.
#include "app/Autoplay.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "app/Screenshot.h"
#include "app/TouchScript.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Host.h"
#include "platform/Render.h"
#include "platform/Sdk.h"
#include "platform/Storage.h"
#include "scenes/Scenes.h"

#include <chrono>
#include <cstdio>

using namespace voralind;

namespace {

// The desktop stand-ins of the phone's services, in the save folder. Headless, the
// adverts run on frames and close themselves, so runs repeat and the bot plays on.
void InstallDeviceServices(bool headless)
{
    // Started by the analytics start-up component, after consent where it is asked first.
    Analytics::SetService(std::make_shared<FileAnalytics>(Storage::DataPath() / "analytics.jsonl"));
    StandInAdvertsDef adverts;
    if (headless) {
        adverts = {.advertSeconds = 2.0f, .rewardOnWorkerThread = false, .closeByItself = true};
    }
    Adverts::SetService(std::make_shared<StandInAdverts>(adverts));
    PublisherKit::SetService(std::make_shared<DesktopPublisherKit>(Storage::DataPath() / "consent.json"));
    Notifications::SetService(std::make_shared<FileNotifications>(Storage::DataPath() / "notifications.json"));
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<AppOptions> parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "voralind: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    const AppOptions& options = *parsed;
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }

    const bool headless = options.headless || !HasDisplay();
    const uint32_t seed =
        options.hasSeed ? options.seed
                        : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu);
    Random::InitState(seed);
    if (!options.saveDir.empty()) {
        Storage::SetDataPath(options.saveDir);
    }
    // One game a save folder: a second one would write over this one's progress.
    std::string lockError;
    const std::optional<Storage::FolderLock> folderLock = Storage::FolderLock::Acquire(&lockError);
    if (!folderLock) {
        std::fprintf(stderr, "voralind: %s; close it first, or give this one --save-dir\n", lockError.c_str());
        return 3;
    }
    InstallDeviceServices(headless);
    if (!PrepareGameContent(options)) {
        return 2;
    }
    if (options.autoplay > 0) {
        return RunAutoplay(options);
    }
    std::optional<TouchScript> script;
    if (!options.scriptPath.empty()) {
        std::string scriptError;
        script = TouchScript::Load(options.scriptPath, scriptError);
        if (!script) {
            std::fprintf(stderr, "voralind: %s\n", scriptError.c_str());
            return 2;
        }
    }

    Engine engine;
    HeadlessHost headlessHost;
    WindowHost windowHost;
    IHost* host = &headlessHost;
    if (!headless) {
        if (windowHost.Open({})) {
            host = &windowHost;
        } else {
            Log::Warning("host", "No window could be opened; running headless");
        }
    }

    // In a window without --fixed-dt the frames follow the host's clock (the display's vsync).
    FrameLoopRunDef loop{.frames = options.frames};
    float fixedDeltaSeconds = options.fixedDeltaSeconds;
    if (!host->HasWindow()) {
        engine.Input().SetScreenSize({540.0f, 960.0f});
        if (loop.frames < 0) {
            loop.frames = DefaultHeadlessFrames;
        }
        if (fixedDeltaSeconds <= 0.0f) {
            fixedDeltaSeconds = 1.0f / 60.0f;
        }
    }

    if (script) {
        loop.afterFrame = [&engine, &script](int64_t) { script->Play(engine.Time(), engine.Input()); };
    }
    RenderDevice& renderer = host->AttachRenderer(engine);
    if (!options.screenshotPath.empty()) {
        ScheduleScreenshot(renderer, loop);
    }

    RegisterScenes(engine);
    const int firstScene = options.demo == "renderer"    ? RendererDemoSceneIndex
                           : options.demo == "interface" ? InterfaceDemoSceneIndex
                           : options.scene >= 0          ? options.scene
                                                         : StoreSceneIndex;
    engine.LoadSceneNow(firstScene);
    if (engine.ActiveSceneIndex() != firstScene) {
        std::fprintf(stderr, "voralind: there is no scene %d\n", firstScene);
        return 2;
    }
    const int64_t frames = FrameLoop(engine, host, {.fixedDeltaSeconds = fixedDeltaSeconds}).Run(loop);
    Log::Message("host", Concat("Ran ", frames, " frames", host->HasWindow() ? "" : " headless"));
    if (!options.screenshotPath.empty() && !WriteScreenshot(renderer, options.screenshotPath)) {
        return 1;
    }
    return 0;
}
