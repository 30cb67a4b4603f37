// The capture camera without a GPU: picture sizes, the camera's object switched on only
// for the capture, the missing-camera error and the example plate. Real pictures are in
// tests/gpu/CameraViewCapturerGpuTest.cpp.
#include "crafting/CameraViewCapturer.h"

#include "data/CraftingObjectSO.h"
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "progress/MegaGameData.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// A device that paints every camera target one colour and notes what it was asked.
class PaintingDevice final : public RenderDevice {
public:
    // An unusual colour, so that finding it in a picture shows that the pixels came from this
    // device's render.
    static constexpr Color32 Paint{12, 34, 56, 255};
    bool IsNull() const override { return false; }
    std::string Description() const override { return "painting"; }
    void RenderFrame(Engine&) override {}
    void RenderCamera(Engine&, Camera& camera) override
    {
        ++renders;
        rendered = &camera;
        // This must be noted during the render, because the capturer switches the object off again
        // before the test can look.
        wasActive = camera.GameObject().ActiveInHierarchy();
        if (const RenderTexturePtr& target = camera.TargetTexture()) {
            target->Clear(Paint);
        }
    }
    Texture2DPtr ReadScreen() override { return nullptr; }

    int renders = 0;
    Camera* rendered = nullptr;
    bool wasActive = false;
};

class CameraViewCapturerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The order is static data, so it is cleared before the scene is built as well as
        // afterwards. The last test relies on finding none.
        MegaGameData::Reset();
        LoadScene([this](Engine& engine) {
            captureObject = engine.CreateObject("Capture Camera");
            captureObject->AddComponent<Camera>();
            // The camera's object starts switched off, and the capturer is given no camera, so it
            // has to fall back on the one beside it.
            captureObject->SetActive(false);
            capturer = captureObject->AddComponent<CameraViewCapturer>();
        });
    }
    void TearDown() override
    {
        MegaGameData::Reset();
        GameTest::TearDown();
    }

    SceneObject* captureObject = nullptr;
    CameraViewCapturer* capturer = nullptr;
};

TEST_F(CameraViewCapturerTest, PicturesAreAsWideAsAskedAndTwoThirdsAsHigh)
{
    // The argument, named height here, comes out as the picture's width. The picture's height is
    // two thirds of it, rounded to the nearest whole number: 256 gives 170.67 and so 171, 512
    // gives 341.33 and so 341.
    const struct {
        int height;
        int width;
        int pictureHeight;
    } cases[] = {{256, 256, 171}, {1024, 1024, 683}, {512, 512, 341}, {300, 300, 200}, {3, 3, 2}};
    for (const auto& c : cases) {
        const Texture2DPtr picture = capturer->GetCapture(c.height);
        ASSERT_TRUE(picture) << c.height;
        EXPECT_EQ(picture->Width(), c.width) << c.height;
        EXPECT_EQ(picture->Height(), c.pictureHeight) << c.height;
        EXPECT_FALSE(captureObject->ActiveSelf()) << "the camera is off again between captures";
    }
    EXPECT_EQ(capturer->cam(), captureObject->GetComponent<Camera>()) << "the camera of its own object";
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No renderer")) << "no GPU here: blank pictures";
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

// The capturer's own object has a camera too, so this also shows that the one set by SetCamera
// takes precedence. The painting device stands in for a GPU and lets the picture's content be
// checked.
TEST_F(CameraViewCapturerTest, AnAuthoredCameraElsewhereIsSwitchedOnForItsRender)
{
    SceneObject* other = GetEngine().CreateObject("Other Camera");
    auto* camera = other->AddComponent<Camera>();
    other->SetActive(false);
    capturer->SetCamera(camera);
    PaintingDevice device;
    // The device must be attached before the capture, otherwise there is no renderer and the
    // picture stays blank.
    device.Attach(GetEngine());

    const Texture2DPtr picture = capturer->GetCapture(256);

    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), Vector2Int(256, 171));
    EXPECT_EQ(device.renders, 1);
    EXPECT_EQ(device.rendered, camera);
    EXPECT_TRUE(device.wasActive) << "a camera on an inactive object draws nothing on a real device";
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(picture->GetPixel32(0, 0), PaintingDevice::Paint) << "the picture is what the camera rendered";
    // The far corner of the 256 by 171 picture. Together with the pixel at 0, 0 it shows that the
    // painted target was read over its full size.
    EXPECT_EQ(picture->GetPixel32(255, 170), PaintingDevice::Paint);
    EXPECT_EQ(camera->TargetTexture(), nullptr) << "the camera's own target is put back";
    // The device is local to this test while the engine belongs to the fixture, so it is taken off
    // the engine before it goes out of scope.
    device.Detach();
}

TEST_F(CameraViewCapturerTest, WithoutACameraItSaysSoAndCapturesNothing)
{
    SceneObject* bare = GetEngine().CreateObject("Photo Booth");
    auto* lonely = bare->AddComponent<CameraViewCapturer>();
    // The missing camera is reported as soon as the component is added, before any capture is
    // asked for.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Not given camera: Photo Booth"));

    // Clearing the log removes that first message, so the check below can pass only if GetCapture
    // reports the error itself.
    _log.Clear();
    EXPECT_EQ(lonely->GetCapture(256), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Not given camera: Photo Booth"));
}

TEST_F(CameraViewCapturerTest, TheExamplePlateIsACopyOfTheOrderedDesign)
{
    // The template is built in code and registered without a file ending, while the design names
    // it with .tmpl. The copy is found only if the ending is dropped on the way.
    Resources::RegisterTemplate("Plates/CaptureExample", [](SceneObject& root) { root.SetTag("Finish"); });
    CraftingObjectSO design;
    design.CreateSelfFull("Plates/CaptureExample.tmpl", "", "", {}, EdgeTypeEnum::NONE, {}, 6, true);
    design.SetName("Plate_05");
    auto order = std::make_shared<CraftingPlateInfo>();
    order->CraftingObjectSo = &design;
    MegaGameData::SetPlateInfo(order);

    capturer->InstantiateExamplePlate();

    ASSERT_NE(capturer->Plate(), nullptr);
    // The copy is named after the last part of the template's path, not after the design, which is
    // called Plate_05.
    EXPECT_EQ(capturer->Plate()->Name(), "CaptureExample");
    EXPECT_EQ(capturer->Plate()->Tag(), "Finish");
}

TEST_F(CameraViewCapturerTest, WithoutAnOrderThereIsNoExamplePlate)
{
    // Nothing has set an order since SetUp cleared it, so the call must end with a warning and no
    // plate.
    capturer->InstantiateExamplePlate();

    EXPECT_EQ(capturer->Plate(), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No current order"));
}

} // namespace
} // namespace voralind::testing
