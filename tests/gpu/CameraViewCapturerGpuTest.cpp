// The capture camera on the OpenGL ES renderer (Mesa's software rasteriser will do):
// real pictures of what it sees, at the sizes the finish stage and the chooser ask for,
// and the finished-plate picture written to the plate store.
#include "crafting/CameraViewCapturer.h"
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlRenderDevice.h"
#include "platform/render/Shaders.h"
#include "progress/SaveSystem.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// A square facing the camera at depth 1.
MeshPtr Square(float half)
{
    auto mesh = std::make_shared<Mesh>("Square");
    mesh->SetVertices({{-half, -half, 1.0f}, {half, -half, 1.0f}, {half, half, 1.0f}, {-half, half, 1.0f}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The square uses the Unlit shader below, which shows both sides of a face, so this winding
    // does not decide whether it is seen.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

bool Near(Color32 a, Color32 b, int tolerance)
{
    // Alpha counts like the colours, and a tolerance of 0 asks for an exact match.
    auto off = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) > tolerance; };
    return !(off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b) || off(a.a, b.a));
}

// Each test gets one capture camera at the origin and an orange square at depth 1. With a 90° view
// the picture spans 2 units there from bottom to top, so the square, 0.5 units high, covers a
// quarter of the height and leaves the corners to the background.
class CameraViewCapturerGpuTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        _device = CreateHeadlessRenderDevice();
        ASSERT_FALSE(_device->IsNull()) << "needs OpenGL ES 3.0 through EGL (Mesa's software rasteriser will do)";
        _device->Attach(GetEngine());
        LoadScene([this](Engine& engine) {
            captureObject = engine.CreateObject("Capture Camera");
            auto* camera = captureObject->AddComponent<Camera>();
            camera->SetFieldOfView(90.0f);
            camera->SetNearClipPlane(0.1f);
            camera->SetFarClipPlane(10.0f);
            camera->SetClearFlags(CameraClearFlags::SolidColor);
            // The background has alpha 0, so a pixel that nothing covers can be told from one
            // drawn black.
            camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
            // The camera object starts switched off, as the tests expect to find it again after a
            // capture.
            captureObject->SetActive(false);
            capturer = captureObject->AddComponent<CameraViewCapturer>();

            auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
            material->SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
            engine.CreateObject("Plate")->AddComponent<MeshRenderer>(Square(0.25f), material);
        });
    }
    void TearDown() override
    {
        // The device goes first, while the engine it is attached to still exists.
        _device.reset();
        GameTest::TearDown();
    }

    std::unique_ptr<RenderDevice> _device;
    SceneObject* captureObject = nullptr;
    CameraViewCapturer* capturer = nullptr;
};

TEST_F(CameraViewCapturerGpuTest, CapturesWhatTheCameraSeesAtTheAskedSizes)
{
    // The value called height is passed to GetCapture and comes back as the picture's width. The
    // picture's height is that divided by 1.5 and rounded: 256 gives 170.67, so 171, and 1024
    // gives 682.67, so 683.
    const struct {
        int height;
        int pictureHeight;
    } cases[] = {{256, 171}, {1024, 683}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const Texture2DPtr picture = capturer->GetCapture(c.height);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Size(), Vector2Int(c.height, c.pictureHeight));
        // A green of 0.5 is 127.5 of 255, so the tolerance of 1 accepts rounding either way.
        EXPECT_TRUE(Near(picture->GetPixel32(c.height / 2, c.pictureHeight / 2), {255, 128, 0, 255}, 1))
            << "the plate in the middle";
        EXPECT_TRUE(Near(picture->GetPixel32(2, 2), {0, 0, 0, 0}, 0)) << "a clear background stays clear";
        EXPECT_FALSE(captureObject->ActiveSelf());
    }
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "No renderer"));
}

TEST_F(CameraViewCapturerGpuTest, TheFrameDoesNotDrawTheCaptureCameraBetweenCaptures)
{
    int rendered = 0;
    ASSERT_TRUE(capturer->GetCapture(256));
    // The only camera is the capture camera, off again after its capture: the frame finds none to draw.
    _device->RequestScreenCapture();
    Step();
    const Texture2DPtr screen = _device->ScreenCapture();
    ASSERT_TRUE(screen);
    for (const Color32& c : screen->Pixels32()) {
        // The count looks for the plate's exact colour; a single such pixel would mean the capture
        // camera had drawn into the frame.
        rendered += c == Color32{255, 128, 0, 255} ? 1 : 0;
    }
    EXPECT_EQ(rendered, 0);
}

TEST_F(CameraViewCapturerGpuTest, TheFinishedPlatePictureIsTheCapture)
{
    const Texture2DPtr picture = capturer->GetCapture(256);
    ASSERT_TRUE(picture);
    // The design's folder is made before the export, which writes its picture there.
    SaveSystem::CreateFolder("Plate_00");

    SaveSystem::ExportFinishPlateTexture(*picture, "Plate_00");
    const Texture2DPtr back = SaveSystem::ImportTexture("Plate_00", SaveSystem::ClayTextureType::Finish);

    ASSERT_TRUE(back);
    EXPECT_EQ(back->Size(), Vector2Int(256, 171));
    // The comparison is exact, so the file must keep every pixel, the transparent ones included.
    EXPECT_TRUE(std::ranges::equal(back->Pixels32(), picture->Pixels32()));
}

} // namespace
} // namespace voralind::testing
