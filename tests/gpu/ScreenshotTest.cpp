// --screenshot: the headless host's renderer reads the loop's last frame and the game
// writes it as a PNG.
#include "app/Screenshot.h"
#include "platform/Core.h"
#include "platform/host/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

namespace voralind {
namespace {

// Clears the screen to a red that counts the frames: 10 steps of red per frame.
class FrameColour : public Component {
protected:
    void Update() override
    {
        // Frame n clears to n * 10 / 255, so a red byte of 30 read back means frame 3 was drawn
        // last. Keep test runs at 25 frames or fewer: frame 26 would ask for 260 / 255, above full
        // red, and frames could no longer be told apart.
        GetComponent<Camera>()->SetBackgroundColor({float(Time::FrameCount() * 10) / 255.0f, 0.0f, 0.0f, 1.0f});
    }
};

// One run of the game loop on a fresh engine and headless host.
struct LoopRun {
    // setUp is called last, with the scene already loaded, and can change only the loop
    // definition. The default is an empty std::function, which would throw if called, hence the
    // check.
    explicit LoopRun(const std::function<void(FrameLoopRunDef&)>& setUp = {})
    {
        // The pictures are expected to come out at this size, 48 by 32.
        engine.Input().SetScreenSize({48.0f, 32.0f});
        renderer = &host.AttachRenderer(engine);
        engine.RegisterScene(0, "shot", [](Engine& e) {
            SceneObject* o = e.CreateObject("Camera");
            o->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
            o->AddComponent<FrameColour>();
        });
        engine.LoadSceneNow(0);
        if (setUp) {
            setUp(loop);
        }
    }
    void Go()
    {
        // The scheduling works on the loop definition as it stands here, so a test must set its
        // frames or isDone before calling Go().
        ScheduleScreenshot(*renderer, loop);
        FrameLoop(engine, &host).Run(loop);
    }

    Engine engine;
    HeadlessHost host; // after the engine: its renderer goes first
    RenderDevice* renderer = nullptr;
    FrameLoopRunDef loop;
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _path = std::filesystem::temp_directory_path() /
                ("voralind-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
        // A picture left by an earlier run could be read as this run's result, or break the check
        // that a failed write leaves no file. Removing a path that does not exist is not an error.
        std::filesystem::remove(_path);
    }
    void TearDown() override { std::filesystem::remove(_path); }

    std::optional<DecodedImage> ReadPicture() const { return PngCodec::DecodeFile(_path); }

    LogCapture _log;
    std::filesystem::path _path;
};

TEST_F(ScreenshotTest, WritesTheLastFrameOfTheRun)
{
    // The passes share one path, so each write must replace the picture before it; the expected
    // reds are 10, 30 and 70.
    for (const int frames : {1, 3, 7}) {
        LoopRun run([frames](FrameLoopRunDef& loop) { loop.frames = frames; });
        ASSERT_FALSE(run.renderer->IsNull()) << "needs OpenGL ES 3.0 through EGL";
        run.Go();
        ASSERT_TRUE(WriteScreenshot(*run.renderer, _path.string())) << frames;

        const std::optional<DecodedImage> picture = ReadPicture();
        ASSERT_TRUE(picture) << frames;
        EXPECT_EQ(picture->width, 48);
        EXPECT_EQ(picture->height, 32);
        EXPECT_EQ(int(picture->pixels[0].r), frames * 10) << "run of " << frames;
        EXPECT_EQ(picture->pixels[0].a, 255);
    }
}

TEST_F(ScreenshotTest, KeepsEveryFrameWhenTheRunHasNoFrameCount)
{
    LoopRun run;
    // The condition needs the engine inside run, so it is set after construction. The run ends at
    // frame count 4, which gives red 40.
    run.loop.isDone = [&run] { return run.engine.FrameCount() == 4; };
    run.Go();
    ASSERT_TRUE(WriteScreenshot(*run.renderer, _path.string()));
    EXPECT_EQ(int(ReadPicture()->pixels[0].r), 40);
}

TEST_F(ScreenshotTest, FailsWithALogLineWhenThereIsNothingToWrite)
{
    LoopRun none([](FrameLoopRunDef& loop) { loop.frames = 0; });
    none.Go();
    EXPECT_FALSE(WriteScreenshot(*none.renderer, _path.string()));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "No frame was drawn for the screenshot"));
    EXPECT_FALSE(std::filesystem::exists(_path));

    LoopRun one([](FrameLoopRunDef& loop) { loop.frames = 1; });
    one.Go();
    // Nothing exists at _path at this point, so the folder "no" below it is missing and the file
    // cannot be created.
    EXPECT_FALSE(WriteScreenshot(*one.renderer, (_path / "no" / "folder.png").string()));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Could not write the screenshot"));
}

} // namespace
} // namespace voralind
