// voralind: the game program. Chooses the window host or the headless host, registers
// the scenes, loads scene 0 and runs the frame loop.
#include "app/Options.h"
#include "platform/core/Core.h"
#include "platform/host/Host.h"
#include "platform/host/WindowHost.h"
#include "platform/render/gl/RenderDevice.h"
#include "scenes/Scenes.h"

#include <chrono>
#include <cstdio>
#include <fstream>

using namespace voralind;

namespace {

bool WriteScreenshot(const RenderDevice& renderer, const std::string& path)
{
    const Texture2DPtr& picture = renderer.ScreenCapture();
    if (!picture) {
        Log::Error("host", Concat("No frame was drawn for the screenshot \"", path, "\""));
        return false;
    }
    const std::vector<uint8_t> png = picture->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    out.close();
    if (png.empty() || !out) {
        Log::Error("host", Concat("Could not write the screenshot \"", path, "\""));
        return false;
    }
    Log::Message("host", Concat("Wrote the screenshot \"", path, "\" (", picture->Width(), " x ",
                                picture->Height(), ")"));
    return true;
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

    GameLoopDef loop;
    loop.frames = options.frames;
    loop.fixedDeltaSeconds = options.fixedDeltaSeconds;
    if (!host->HasWindow()) {
        engine.Input().SetScreenSize({540.0f, 960.0f});
        if (loop.frames < 0) {
            loop.frames = DefaultHeadlessFrames;
        }
        if (loop.fixedDeltaSeconds <= 0.0f) {
            loop.fixedDeltaSeconds = 1.0f / 60.0f;
        }
    }

    RenderDevice& renderer = host->AttachRenderer(engine);
    if (!options.screenshotPath.empty()) {
        // The screen is read inside the render phase, before the host shows the frame:
        // with a frame count only the last frame is read, without one every frame is.
        const int last = loop.frames;
        if (last <= 1) {
            renderer.RequestScreenCapture();
        }
        loop.afterFrame = [&renderer, last](int64_t frame) {
            if (last < 0 || frame == last - 1) {
                renderer.RequestScreenCapture();
            }
        };
    }

    RegisterScenes(engine);
    engine.LoadSceneNow(options.demo == "renderer" ? RendererDemoSceneIndex : StoreSceneIndex);
    const int64_t frames = RunGameLoop(engine, *host, loop);
    Log::Message("host", Concat("Ran ", frames, " frames", host->HasWindow() ? "" : " headless"));
    if (!options.screenshotPath.empty() && !WriteScreenshot(renderer, options.screenshotPath)) {
        return 1;
    }
    return 0;
}
