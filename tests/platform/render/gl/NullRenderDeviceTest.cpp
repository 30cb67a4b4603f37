// The renderer without GL: the null device draws nothing, its pictures are blank, and
// the log says so.
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlRenderDevice.h"
#include "platform/render/NullRenderDevice.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace voralind {
namespace {

// Runs cameras and frames without OpenGL and checks what takes the place of the pictures. The
// device factories are tried first; after that a NullRenderDevice is attached to the fixture's
// engine by hand, which makes it the current device until it is detached or destroyed. Captures go
// through Rendering and must come out blank with or without a current device, while a screen
// request waits for the frame that Step runs. Warnings and errors are counted in the fixture's
// _log.
class NullRenderDeviceTest : public testing::GameTest {
protected:
    Camera& AddCamera()
    {
        SceneObject* o = GetEngine().CreateObject("Camera");
        auto* camera = o->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Opaque red, so a picture cleared to the camera's own background would not pass IsBlank.
        camera->SetBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});
        return *camera;
    }

    static bool IsBlank(const Texture& picture)
    {
        // Blank means transparent black in each texel. A store without texels passes as well, so
        // the size has to be checked separately.
        for (const Color32& c : picture.Pixels32()) {
            if (!(c == Color32{0, 0, 0, 0})) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(NullRenderDeviceTest, IsWhatTheHostsGetWhenGlIsSwitchedOffWithOneWarning)
{
    ASSERT_EQ(setenv(NoGlEnvironmentVariable, "1", 1), 0);
    const std::unique_ptr<RenderDevice> headless = CreateHeadlessRenderDevice();
    // The window claims to have a context, so the null device can only come from the switch in the
    // environment.
    const std::unique_ptr<RenderDevice> window = CreateWindowRenderDevice(true);
    // The variable belongs to the whole process. It is taken back once both devices exist, so that
    // it does not reach the tests that run later.
    unsetenv(NoGlEnvironmentVariable);

    EXPECT_TRUE(headless->IsNull());
    EXPECT_TRUE(window->IsNull());
    EXPECT_EQ(_log.Count(LogLevel::Warning), 2) << "one for each device";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No OpenGL renderer"));
}

TEST_F(NullRenderDeviceTest, WindowWithoutAContextGetsTheNullDevice)
{
    const std::unique_ptr<RenderDevice> device = CreateWindowRenderDevice(false);
    EXPECT_TRUE(device->IsNull());
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "the window has no OpenGL ES context"));
}

TEST_F(NullRenderDeviceTest, CapturesBlankPicturesOfTheAskedSizeAndWarns)
{
    NullRenderDevice device;
    device.Attach(GetEngine());
    EXPECT_EQ(RenderDevice::Current(), &device);
    Camera& camera = AddCamera();

    // Unequal sides make a swap of width and height visible.
    const Texture2DPtr picture = Rendering::Capture(camera, 256, 171);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 256);
    EXPECT_EQ(picture->Height(), 171);
    EXPECT_TRUE(IsBlank(*picture));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No renderer: the camera picture is blank"));

    device.Detach();
    EXPECT_EQ(RenderDevice::Current(), nullptr);
}

TEST_F(NullRenderDeviceTest, CapturesBlankPicturesWithNoDeviceAtAll)
{
    // The case only holds while no device is current, so a device left behind by another test
    // stops it here.
    ASSERT_EQ(RenderDevice::Current(), nullptr);
    Camera& camera = AddCamera();
    auto target = std::make_shared<RenderTexture>(8, 8);
    target->Create();
    // The target starts with a visible colour, so that a blank result must come from RenderCamera.
    target->Clear(Color32{9, 9, 9, 9});
    camera.SetTargetTexture(target);

    Rendering::RenderCamera(camera);
    EXPECT_TRUE(IsBlank(*target)) << "an old picture must not pass for a new one";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No renderer"));
}

TEST_F(NullRenderDeviceTest, RefusesAnEmptyCaptureSize)
{
    Camera& camera = AddCamera();
    EXPECT_EQ(Rendering::Capture(camera, 0, 171), nullptr);
    // Zero and negative sizes are both refused with a null picture, and each refusal logs one
    // error.
    EXPECT_EQ(Rendering::Capture(camera, 256, -1), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Error), 2);
}

TEST_F(NullRenderDeviceTest, ServesAScreenCaptureRequestWithABlackScreen)
{
    NullRenderDevice device;
    device.Attach(GetEngine());
    AddCamera();
    Step();
    EXPECT_EQ(device.ScreenCapture(), nullptr) << "nothing asked, nothing taken";

    // The request only leaves a note for the next frame: request, Step, then read the capture.
    device.RequestScreenCapture();
    Step();
    const Texture2DPtr& screen = device.ScreenCapture();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Width(), 540);
    EXPECT_EQ(screen->Height(), 960);
    // The middle of the 540 by 960 screen. The black screen is opaque, alpha 255, unlike a blank
    // camera picture with alpha 0.
    EXPECT_EQ(screen->GetPixel32(270, 480), (Color32{0, 0, 0, 255}));
}

TEST_F(NullRenderDeviceTest, StopsDrawingWhenDestroyedBeforeItsEngine)
{
    {
        // The inner scope destroys the device while the fixture's engine lives on. The destructor
        // has to do the work of Detach.
        NullRenderDevice device;
        device.Attach(GetEngine());
    }
    EXPECT_EQ(RenderDevice::Current(), nullptr);
    // A hook left in the engine would call into the destroyed device here.
    Step(); // the frame hook is gone with the device
}

} // namespace
} // namespace voralind
