// The window host through the phone's lifecycle, on SDL's offscreen video driver (a
// window and an OpenGL ES context through EGL, no display): the application events a
// phone's SDL sends go through SDL's own queue, and the context is destroyed and made
// again as a phone may do it while the game is away.
#include "platform/core/Component.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/WindowHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shaders.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace voralind {
namespace {

// Records every pause notification in order, so a test can catch a repeated or missing call as
// well as a wrong value.
class PauseListener : public Component {
public:
    std::vector<bool> pauses;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class WindowLifecycleGpuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL picks its video driver when video is initialised, so the variable has to be set
        // before the host opens. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(host.Open({.title = "test", .width = 64, .height = 64, .vsync = false}));
        ASSERT_TRUE(host.HasGLContext()) << "needs SDL's offscreen driver with EGL (Mesa's software rasteriser will do)";
        device = &host.AttachRenderer(engine);
        ASSERT_FALSE(device->IsNull());
        engine.RegisterScene(0, "test", [this](Engine& e) { Build(e); });
        // Loading runs Build, which sets listener; the tests can use that pointer only after this.
        engine.LoadSceneNow(0);
        loop = std::make_unique<FrameLoop>(engine, &host);
    }
    void TearDown() override
    {
        // The loop was given the host's address, so it goes before the host is closed. If SetUp
        // stopped at a failed assertion, loop is still null and reset does nothing.
        loop.reset();
        host.Close();
        unsetenv("SDL_VIDEODRIVER");
    }
    // A camera over a textured square: four texels, each its own colour.
    void Build(Engine& e)
    {
        auto* camera = e.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
        auto texture = std::make_shared<Texture2D>(2, 2);
        texture->SetPixels32(
            std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
        // Point sampling keeps the four colours unblended, so the test can compare a pixel with an
        // exact texel value.
        texture->SetFilterMode(FilterMode::Point);
        auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
        material->SetMainTexture(texture);
        auto mesh = std::make_shared<Mesh>("Quad");
        // With a 90 degree field of view, the camera sees one unit up and down at distance 1 (tan
        // 45° = 1). The square reaches 0.5 each way, so it fills the middle half of the 64 pixel
        // picture, from pixel 16 up to 48.
        mesh->SetVertices({{-0.5f, -0.5f, 1}, {0.5f, -0.5f, 1}, {0.5f, 0.5f, 1}, {-0.5f, 0.5f, 1}});
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Both triangles share the diagonal from corner 0 to corner 2 and run clockwise as the
        // camera sees them, matching the normals that point back at it.
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        e.CreateObject("Quad")->AddComponent<MeshRenderer>(mesh, material);
        listener = e.CreateObject("Listener")->AddComponent<PauseListener>();
    }
    // The capture is requested before the step so that the frame drawn in that step is the one
    // read back. Callers check the result for null before using it.
    Texture2DPtr Frame()
    {
        device->RequestScreenCapture();
        loop->Step();
        return device->ScreenCapture();
    }

    Engine engine;
    WindowHost host;
    RenderDevice* device = nullptr;
    std::unique_ptr<FrameLoop> loop;
    PauseListener* listener = nullptr;
};

TEST_F(WindowLifecycleGpuTest, SdlsBackgroundEventsPauseTheGameAndItsForegroundEventsResumeIt)
{
    // One frame runs first, so the time saved below comes from a loop already under way.
    loop->Step();
    const double time = engine.Time();
    host.SendAppEvent(AppEvent::WillEnterBackground);
    host.SendAppEvent(AppEvent::DidEnterBackground);
    // Five steps take both queued events, yet the time stays put and the listener hears a single
    // pause: the two background events count as one change.
    loop->Step(5);
    EXPECT_TRUE(engine.IsInBackground());
    EXPECT_EQ(engine.Time(), time) << "no frame ticks in the background";
    EXPECT_EQ(listener->pauses, std::vector<bool>{true});

    host.SendAppEvent(AppEvent::WillEnterForeground);
    host.SendAppEvent(AppEvent::DidEnterForeground);
    loop->Step(); // the events are taken here, and this frame runs
    EXPECT_FALSE(engine.IsInBackground());
    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
    EXPECT_GT(engine.Time(), time);
}

TEST_F(WindowLifecycleGpuTest, TerminatingClosesTheLoop)
{
    host.SendAppEvent(AppEvent::Terminating);
    loop->Step();
    EXPECT_TRUE(loop->IsClosed());
}

TEST_F(WindowLifecycleGpuTest, ANewContextDrawsTheSamePicture)
{
    const Texture2DPtr before = Frame();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->Width(), 64);
    // Pixel 16 is the first one inside the square in both directions. Its centre lies half a pixel
    // in, at about 0.016 of the texture's width and height, well within the first texel.
    EXPECT_EQ(before->GetPixel32(16, 16), (Color32{255, 0, 0, 255})) << "the square's texel (0, 0)";

    // The scene is not loaded again after this, so the second picture has to come from the same
    // mesh, material and texture objects, drawn through the new context.
    ASSERT_TRUE(host.RecreateContext());
    EXPECT_EQ(device->ContextRestorations(), 1);
    const Texture2DPtr after = Frame();
    ASSERT_TRUE(after);
    // Comparing the whole picture covers the background and all four texels, which the single
    // pixel checked above cannot.
    EXPECT_TRUE(after->GetPixels32() == before->GetPixels32()) << "pixel for pixel";
}

} // namespace
} // namespace voralind
