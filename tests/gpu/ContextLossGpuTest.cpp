// Losing the OpenGL ES context mid-painting, as a phone may take it while the game is in
// the background: the device destroys its EGL context (every program, texture, buffer
// and framebuffer with it) and makes a new one. The next frame must draw the same picture
// from what the game holds, and the painting goes on.
#include "platform/render/gl/GlRenderDevice.h"
#include "surface/PaintingObject.h"
#include "tests/support/TracingWorkshop.h"

#include <cstdlib>

namespace voralind::testing {
namespace {

// How far apart two screens may be: llvmpipe draws the same commands to the same bytes,
// so every channel of every pixel is expected equal; one step of rounding is allowed.
constexpr int ChannelTolerance = 1;

struct Difference {
    int pixels = 0;  // pixels with a channel off by more than the tolerance
    int largest = 0; // largest difference of any channel
};

Difference Compare(const Texture2D& a, const Texture2D& b)
{
    Difference d;
    const std::vector<Color32> pa = a.GetPixels32();
    const std::vector<Color32> pb = b.GetPixels32();
    for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        const int off = std::max({std::abs(pa[i].r - pb[i].r), std::abs(pa[i].g - pb[i].g),
                                  std::abs(pa[i].b - pb[i].b)});
        d.largest = std::max(d.largest, off);
        d.pixels += off > ChannelTolerance ? 1 : 0;
    }
    return d;
}

class ContextLossGpuTest : public TracingWorkshop {
protected:
    void SetUp() override
    {
        TracingWorkshop::SetUp();
        _device = CreateHeadlessRenderDevice();
        ASSERT_FALSE(_device->IsNull()) << "needs OpenGL ES 3.0 through EGL (Mesa's software rasteriser will do)";
        _device->Attach(GetEngine());
        // Frames are drawn where the test asks (as headless runs do): playing to the
        // painting stage needs no pictures.
        _device->SetDrawsFrames(false);
    }
    void TearDown() override
    {
        if (_device) {
            _device->Detach();
        }
        TracingWorkshop::TearDown();
        _device.reset();
    }
    // The screen drawn now from the game as it stands (no frame ticks).
    Texture2DPtr Draw()
    {
        _device->RenderFrame(GetEngine());
        return _device->ReadScreen();
    }
    // Plays the painting stage by touch for some frames and stops there, finger down.
    void PaintFor(int frames)
    {
        const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
        ASSERT_NE(design, nullptr);
        LoadDesign(design);
        ASSERT_TRUE(bot->PlayUntil(GameStateEnum::PAINT, 200.0f));
        int left = frames;
        bot->SetStopWhen([&left] { return --left < 0; });
        EXPECT_FALSE(bot->PlayTracingStage(60.0f)) << "stopped mid-painting";
        bot->SetStopWhen(nullptr);
        ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    }
    const RenderTexturePtr& Paint() { return FindObjectByName("Plate")->GetComponent<PaintingObject>()->MainTex(); }

    std::unique_ptr<RenderDevice> _device;
};

TEST_F(ContextLossGpuTest, TheFrameAfterTheLossDrawsTheSamePictureAndThePaintingGoesOn)
{
    PaintFor(150);
    const std::vector<Color32> strokes = Paint()->GetPixels32();
    const Texture2DPtr before = Draw();
    ASSERT_TRUE(before);
    // The control: drawn twice in the same context the picture is the same.
    EXPECT_EQ(Compare(*before, *Draw()).largest, 0);

    _device->ContextLost();
    EXPECT_EQ(_device->ReadScreen(), nullptr) << "nothing to read without a context";
    ASSERT_TRUE(_device->ContextRestored());
    EXPECT_EQ(_device->ContextRestorations(), 1);

    const Texture2DPtr after = Draw();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->Width(), before->Width());
    ASSERT_EQ(after->Height(), before->Height());
    const Difference d = Compare(*before, *after);
    EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.largest;
    EXPECT_EQ(Paint()->GetPixels32(), strokes) << "the paint surface keeps its strokes";

    // The game goes on drawing frames and finishes the stage with the new context.
    _device->RequestScreenCapture();
    Step();
    EXPECT_TRUE(_device->ScreenCapture());
    EXPECT_TRUE(bot->PlayTracingStage(120.0f));
    EXPECT_EQ(StageEvents("Painting"), 1);
    EXPECT_FALSE(_log.Contains(LogLevel::Error, "OpenGL error"));
}

// A screenshot asked for while the context is gone waits for the new one.
TEST_F(ContextLossGpuTest, AScreenCaptureWaitsForTheNewContext)
{
    Load();
    Step();
    _device->ContextLost();
    _device->RequestScreenCapture();
    Step(3);
    EXPECT_FALSE(_device->ScreenCapture());
    ASSERT_TRUE(_device->ContextRestored());
    Step();
    ASSERT_TRUE(_device->ScreenCapture());
    EXPECT_EQ(_device->ScreenCapture()->Width(), int(GetEngine().Input().ScreenSize().x));
}

} // namespace
} // namespace voralind::testing
