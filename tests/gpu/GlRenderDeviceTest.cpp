// The OpenGL ES renderer, headless through EGL (Mesa's llvmpipe on machines without a
// GPU): known scenes drawn and read back pixel by pixel.
//
// The view: a 64 × 64 screen, a camera at the origin looking along +z with a 90° field
// of view, so a quad at z = 1 with half size 1 fills the screen and one with half size
// 0.5 fills its middle (pixels 16..47).
//
// Ideas for future tests: multi-material sub-meshes, a resized window
// screen, shader compile failure falling back to the standard program.
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlRenderDevice.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shaders.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace voralind {
namespace {

// Draws small scenes, mostly a quad or two, and compares chosen pixels of the result with colours
// worked out by hand. A test adds a camera, materials and objects to the empty scene from SetUp,
// then calls Frame, which asks for a capture, steps the engine once and returns the screen. The
// ambient light is a global setting, so SetUp fixes it for the expected greys and TearDown puts
// the default back. PlateShaderTest builds a lit, grooved plate on the same fixture. Pixel (0, 0)
// is the bottom left corner.
constexpr int ScreenSize = 64;

// Weighs the channels into one brightness from 0 to 255, so shading can be compared on coloured
// surfaces. The weights add up to 1, so white gives 255.
float Luma(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance)
{
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        // The channels are printed as int because a stream would show a uint8_t as a character.
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
               << int(expected.a) << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

// A square facing the camera (normal -z) at depth z, texture coordinates (0, 0) bottom left,
// wound as the game's meshes wind their outsides; turned away, it shows its back.
MeshPtr Quad(float half, float z = 1.0f, bool turnedAway = false)
{
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Only the index order differs between the two; the normals stay at -z, so turning the quad
    // away tests which faces are drawn and not how they are lit.
    if (turnedAway) {
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    } else {
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    }
    return mesh;
}

Texture2DPtr Solid(int w, int h, Color32 c)
{
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(c);
    return t;
}

class GlRenderDeviceTest : public testing::GameTest {
protected:
    HeadlessGameDef Def() const override
    {
        HeadlessGameDef def;
        // On a square screen the 90° view is as wide as it is high, so a point at x and depth z
        // lands on pixel 32 + 32 × x / z: x 0.25 at depth 1 gives 40.
        def.screenSize = {float(ScreenSize), float(ScreenSize)};
        return def;
    }

    void SetUp() override
    {
        GameTest::SetUp();
        _device = CreateHeadlessRenderDevice();
        ASSERT_FALSE(_device->IsNull()) << "needs OpenGL ES 3.0 through EGL (Mesa's software rasteriser will do)";
        _device->Attach(GetEngine());
        // The lighting tests compute their expected values from this 0.2, so it must not depend on
        // the default.
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1.0f});
        LoadScene([](Engine&) {});
    }

    void TearDown() override
    {
        // The device is released while the engine it was attached to is still there.
        _device.reset();
        RenderSettings::SetAmbientLight(RenderSettings::DefaultAmbientLight);
        GameTest::TearDown();
    }

    // The default background reads back as (51, 102, 153), which is 0.2, 0.4 and 0.6 times 255;
    // several tests look for it around their objects.
    Camera& AddCamera(Color background = {0.2f, 0.4f, 0.6f, 1.0f})
    {
        SceneObject* o = GetEngine().CreateObject("Camera");
        auto* camera = o->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(10.0f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        return *camera;
    }

    // A light of colour (k, k, k) shining along direction.
    void AddLight(Vector3 direction, float k = 0.6f)
    {
        SceneObject* o = GetEngine().CreateObject("Light");
        auto* light = o->AddComponent<Light>();
        light->SetColor({k, k, k, 1.0f});
        o->GetTransform().SetForward(direction);
    }

    // The depth lies in the vertices and the object stays at the origin, so a test can move it
    // sideways without changing the size it shows at.
    MeshRenderer& AddQuad(MaterialPtr material, float half = 0.5f, float z = 1.0f)
    {
        SceneObject* o = GetEngine().CreateObject("Quad");
        return *o->AddComponent<MeshRenderer>(Quad(half, z), std::move(material));
    }

    // Steps one frame and returns the screen as it stood after rendering.
    Texture2DPtr Frame()
    {
        // The request must come before the step, because the capture is taken from the frame that
        // step renders.
        _device->RequestScreenCapture();
        Step();
        return _device->ScreenCapture();
    }

    std::unique_ptr<RenderDevice> _device;
};

TEST_F(GlRenderDeviceTest, ClearsTheScreenToTheCameraBackground)
{
    AddCamera({0.2f, 0.4f, 0.6f, 1.0f});
    const Texture2DPtr screen = Frame();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Width(), ScreenSize);
    EXPECT_EQ(screen->Height(), ScreenSize);
    // The four corners and the middle show that the clear reaches the whole screen and not just a
    // part of it.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 32}}) {
        EXPECT_TRUE(Near(screen->GetPixel32(x, y), {51, 102, 153, 255}, 1)) << x << ", " << y;
    }
}

TEST_F(GlRenderDeviceTest, LightsAnObjectWithTheDirectionalAndTheAmbientLight)
{
    AddCamera();
    auto grey = std::make_shared<Material>(std::string(Shaders::Standard));
    grey->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    AddQuad(grey);

    // Light from above and behind the camera, 45° onto the quad: ambient + 0.6 × cos 45°.
    AddLight(glm::normalize(Vector3(0.0f, -1.0f, 1.0f)));
    const Texture2DPtr lit = Frame();
    // Worked out, 0.6 × 0.70711 is 0.424, plus 0.2 is 0.624, times the grey of 0.5 is 0.312, or
    // about 80 of 255.
    const float lambert = 0.5f * (0.2f + 0.6f * 0.70711f) * 255.0f;
    const Color32 centre = lit->GetPixel32(32, 32);
    EXPECT_NEAR(centre.r, lambert, 5.0f);
    // Grey under white light must stay grey, so red and blue are compared exactly even though the
    // brightness has a tolerance.
    EXPECT_EQ(centre.r, centre.b);
    EXPECT_TRUE(Near(lit->GetPixel32(2, 2), {51, 102, 153, 255}, 1)) << "background around the quad";

    // Light from behind the quad: only the ambient light reaches the side the camera sees.
    FindObjectByName("Light")->GetTransform().SetForward({0.0f, 0.0f, -1.0f});
    const Texture2DPtr backLit = Frame();
    // Half of the ambient 0.2 is 0.1, or 25.5 of 255, which gives the 26.
    EXPECT_TRUE(Near(backLit->GetPixel32(32, 32), {26, 26, 26, 255}, 2));
}

TEST_F(GlRenderDeviceTest, ShowsTextureTexelsTheRightWayUp)
{
    AddCamera();
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    // Point filtering keeps the four texels from blending, so each quarter of the screen has one
    // pure colour to test.
    texture->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    material->SetMainTexture(texture);
    AddQuad(material, 1.0f);

    const Texture2DPtr screen = Frame();
    EXPECT_TRUE(Near(screen->GetPixel32(16, 16), {255, 0, 0, 255}, 1)) << "texel (0, 0) at the bottom left";
    EXPECT_TRUE(Near(screen->GetPixel32(48, 16), {0, 255, 0, 255}, 1)) << "texel (1, 0) at the bottom right";
    EXPECT_TRUE(Near(screen->GetPixel32(16, 48), {0, 0, 255, 255}, 1)) << "texel (0, 1) at the top left";
    EXPECT_TRUE(Near(screen->GetPixel32(48, 48), {255, 255, 255, 255}, 1));
}

TEST_F(GlRenderDeviceTest, CapturesACameraInto256By171Pixels)
{
    Camera& camera = AddCamera({0.0f, 0.0f, 0.0f, 0.0f});
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    material->SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
    AddQuad(material, 0.25f);

    // 256 / 1.5 is 170.67, which rounds to 171; cutting off the fraction would give 170.
    const Texture2DPtr picture = Rendering::Capture(camera, 256, int(std::lround(256 / 1.5)));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 256);
    EXPECT_EQ(picture->Height(), 171);
    EXPECT_TRUE(Near(picture->GetPixel32(128, 85), {255, 128, 0, 255}, 1)) << "the object in the middle";
    EXPECT_TRUE(Near(picture->GetPixel32(4, 4), {0, 0, 0, 0}, 0)) << "a clear background stays clear";
    // The quad is square on screen: a quarter of the view's height, whatever the width.
    int covered = 0;
    // Row 85 runs through the middle of the quad. Against the clear background a pixel counts as
    // covered as soon as it has some alpha.
    for (int x = 0; x < 256; ++x) {
        covered += picture->GetPixel32(x, 85).a > 0 ? 1 : 0;
    }
    // The whole-number division gives 42 for a true 42.75, and the 2 leaves room for the pixels at
    // the edges.
    EXPECT_NEAR(covered, 171 / 4, 2);
    EXPECT_EQ(camera.TargetTexture(), nullptr) << "the camera's own target is put back";
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "blank"));
}

TEST_F(GlRenderDeviceTest, UploadsOnlyTheChangedRectangleAfterTheFirstUpload)
{
    AddCamera();
    auto surface = std::make_shared<RenderTexture>(ScreenSize, ScreenSize);
    surface->Create();
    surface->Clear(Color32{200, 200, 200, 255});
    surface->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    material->SetMainTexture(surface);
    AddQuad(material, 1.0f);

    // The upload statistics belong to the OpenGL device alone. The cast holds because SetUp has
    // already refused the null device.
    auto& device = static_cast<GlRenderDevice&>(*_device);
    Frame();
    // The first upload has to send the whole surface, 64 × 64 or 4096 texels.
    EXPECT_EQ(device.Textures().UploadedTexels(), int64_t(ScreenSize) * ScreenSize);
    EXPECT_TRUE(surface->DirtyRect().IsEmpty());

    // The counter adds up over frames, so it is cleared before the quiet frame. That frame leaves
    // it at 0, so the next one needs no reset.
    device.Textures().ResetStatistics();
    Frame();
    EXPECT_EQ(device.Textures().UploadedTexels(), 0) << "nothing changed, nothing sent";

    const std::vector<Color32> block(4 * 3, Color32{255, 0, 255, 255});
    // The block covers columns 10 to 13 and rows 20 to 22. The pixels tested at column 9 and row
    // 23 lie just outside it, which shows that the small upload landed in the right place.
    ASSERT_TRUE(surface->SetPixels32({10, 20, 4, 3}, block));
    const Texture2DPtr screen = Frame();
    EXPECT_EQ(device.Textures().UploadedTexels(), 12);
    EXPECT_TRUE(surface->DirtyRect().IsEmpty());
    EXPECT_TRUE(Near(screen->GetPixel32(11, 21), {255, 0, 255, 255}, 1));
    EXPECT_TRUE(Near(screen->GetPixel32(9, 21), {200, 200, 200, 255}, 1));
    EXPECT_TRUE(Near(screen->GetPixel32(11, 23), {200, 200, 200, 255}, 1));
}

TEST_F(GlRenderDeviceTest, WithoutFramesDrawsOnlyCapturesAndFreesDeadTexturesThere)
{
    // Headless with nothing to show: frames are skipped, the game's own camera renders
    // and screen captures still happen, and they let go of a finished scene's textures.
    Camera& camera = AddCamera();
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    material->SetMainTexture(Solid(8, 8, {255, 128, 0, 255}));
    SceneObject* quad = &AddQuad(material).GameObject();
    auto& device = static_cast<GlRenderDevice&>(*_device);
    _device->SetDrawsFrames(false);

    // Three frames pass with drawing switched off; a single drawn one would have uploaded the
    // quad's 8 × 8 texture.
    Step(3);
    EXPECT_EQ(device.Textures().UploadedTexels(), 0) << "no frame drawn";
    const Texture2DPtr screen = Frame();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Near(screen->GetPixel32(32, 32), {255, 128, 0, 255}, 1)) << "the captured frame is drawn";
    // The count is compared with itself later, so other textures the device may hold do not
    // matter.
    const size_t held = device.Textures().HeldTextures();
    EXPECT_GE(held, 1u);

    GetEngine().Destroy(quad);
    // The test and the quad's renderer both hold the material, and the material holds the texture.
    // Both holders must go before the texture can die.
    material.reset();
    Step();
    // Frames are still switched off, so the step above drew nothing; this explicit render gives
    // the device its chance to clean up.
    Rendering::RenderCamera(camera);
    EXPECT_EQ(device.Textures().HeldTextures(), held - 1) << "the dead texture's GL copy is freed";
}

TEST_F(GlRenderDeviceTest, RendersATargetCameraIntoItsTexelsEveryFrame)
{
    AddCamera();
    Camera& side = AddCamera({0.0f, 1.0f, 0.0f, 1.0f});
    auto target = std::make_shared<RenderTexture>(32, 16, 24);
    target->Create();
    // With a target set, this camera leaves the screen to the first one, so its green background
    // must show up in the target and nowhere else.
    side.SetTargetTexture(target);
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    material->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    AddQuad(material, 0.25f);

    const Texture2DPtr screen = Frame();
    EXPECT_TRUE(Near(target->GetPixel32(1, 1), {0, 255, 0, 255}, 1));
    // On a target 16 texels high the quad covers about four rows around the middle, so (16, 8)
    // lies on it and (1, 1) on the background.
    EXPECT_TRUE(Near(target->GetPixel32(16, 8), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(screen->GetPixel32(1, 1), {51, 102, 153, 255}, 1)) << "the screen keeps its own camera";
    EXPECT_TRUE(target->DirtyRect().IsEmpty()) << "a read-back needs no upload";
}

TEST_F(GlRenderDeviceTest, BlendsObjectsWithOpacityOverWhatIsBehind)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto back = std::make_shared<Material>(std::string(Shaders::Unlit));
    back->SetColor("_Color", {0.0f, 0.0f, 1.0f, 1.0f});
    // Half size 2 at depth 2 fills the screen just as half size 1 does at depth 1.
    AddQuad(back, 2.0f, 2.0f);
    auto front = std::make_shared<Material>(std::string(Shaders::Unlit));
    front->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    front->SetFloat("_Opacity", 0.5f);
    AddQuad(front, 0.5f, 1.0f); // created after the back quad but must blend over it

    const Texture2DPtr screen = Frame();
    // Half of the red plus half of the blue behind it gives 127.5 in each, rounded to 128, and the
    // screen's alpha stays full.
    EXPECT_TRUE(Near(screen->GetPixel32(32, 32), {128, 0, 128, 255}, 2));
    EXPECT_TRUE(Near(screen->GetPixel32(4, 4), {0, 0, 255, 255}, 1));
}

TEST_F(GlRenderDeviceTest, DeformsASkinnedMeshByItsBlendShapeWeights)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto mesh = Quad(0.25f);
    // Shape 0 moves the quad's right edge from x 0.25 to 0.75.
    ASSERT_EQ(mesh->AddBlendShape("Wide", {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}}), 0);
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    SceneObject* o = GetEngine().CreateObject("Skinned");
    auto* renderer = o->AddComponent<SkinnedMeshRenderer>(mesh, material);

    // Pixel 48 lies at about x 0.52. The unchanged quad ends at x 0.25, which is pixel 40, and the
    // widened one at x 0.75, which is pixel 56, so this one pixel tells them apart.
    EXPECT_EQ(Frame()->GetPixel32(48, 32).r, 0);
    renderer->SetBlendShapeWeight(0, 100.0f);
    EXPECT_EQ(Frame()->GetPixel32(48, 32).r, 255);
    // Going back to 0 must restore the original outline, which shows that a deformation starts
    // from the mesh's own vertices and does not add to the last one.
    renderer->SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(Frame()->GetPixel32(48, 32).r, 0);
}

// A light mesh stands in while the renderer shows small, deformed by the same weights;
// close up the renderer's own mesh is drawn, and neither is deformed again on the way.
TEST_F(GlRenderDeviceTest, DrawsTheLightMeshWhileTheRendererShowsSmall)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto full = Quad(0.25f);
    auto light = Quad(0.125f);
    // Shape 0 moves either quad's right edge half a unit further right.
    ASSERT_EQ(full->AddBlendShape("Wide", {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}}), 0);
    ASSERT_EQ(light->AddBlendShape("Wide", {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}}), 0);
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    SceneObject* o = GetEngine().CreateObject("Skinned");
    auto* renderer = o->AddComponent<SkinnedMeshRenderer>(full, material);
    renderer->SetBlendShapeWeight(0, 100.0f);
    // The full quad's own bounds (half size 0.25 at z 1) span 0.354 × 64, about 23 pixels.
    struct Case {
        float maxPixels;
        bool light;
    };
    // 23 pixels are more than a limit of 10 and fewer than one of 40, so the full mesh is drawn,
    // then the light one, then the full one again. The third case proves that the switch works in
    // both directions.
    for (const Case c : {Case{10.0f, false}, Case{40.0f, true}, Case{10.0f, false}}) {
        renderer->SetLodMesh(light, c.maxPixels);
        const Texture2DPtr screen = Frame();
        // Widened, both reach past x 0.25 (pixel 40); only the full one starts left of
        // x -0.125 (pixel 28).
        EXPECT_EQ(screen->GetPixel32(26, 32).r, c.light ? 0 : 255) << c.maxPixels;
        EXPECT_EQ(screen->GetPixel32(40, 32).r, 255) << "widened: " << c.maxPixels;
    }
}

// The plate: a 64² colour texture (left half painted red, right half the unpainted clay
// tint with alpha 0) and a height texture with a groove down column 40, lit from the left.
class PlateShaderTest : public GlRenderDeviceTest {
protected:
    void SetUp() override
    {
        // The base fixture must come first: it makes the engine, the device and the empty scene
        // that the camera, the light and the plate go into.
        GlRenderDeviceTest::SetUp();
        AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
        AddLight(glm::normalize(Vector3(1.0f, 0.0f, 1.0f)), 0.8f);
        auto colour = std::make_shared<RenderTexture>(ScreenSize, ScreenSize);
        colour->Create();
        auto height = std::make_shared<RenderTexture>(ScreenSize, ScreenSize);
        height->Create();
        for (int y = 0; y < ScreenSize; ++y) {
            for (int x = 0; x < ScreenSize; ++x) {
                colour->SetPixel32(x, y, x < 32 ? Color32{220, 30, 30, 255} : Color32{237, 204, 179, 0});
                // The height grows with the distance from the middle of column 40 and is flat from
                // six texels on: column 40 gives 0, column 43 gives 3 / 6 or 128, and column 46
                // gives 255.
                const auto h = uint8_t(std::lround(255.0f * Mathf::Clamp01(std::fabs(float(x) + 0.5f - 40.5f) / 6.0f)));
                // The alpha runs the other way, from 255 at the bottom of the groove to 0 on the
                // flat clay.
                height->SetPixel32(x, y, {h, h, h, uint8_t(255 - h)});
            }
        }
        // The colour is read without blending, so the edge between paint and clay stays sharp
        // between columns 31 and 32.
        colour->SetFilterMode(FilterMode::Point);
        _plate = std::make_shared<Material>(std::string(Shaders::Plate));
        _plate->SetTexture("_MainTex", colour);
        _plate->SetTexture("_HeightTex", height);
        _plate->SetColor("_MainColor", Color::White());
        _plate->SetFloat("_ReliefDepth", 0.05f); // this groove is wide for its texture: deepen it to see the walls
        // The quad fills the screen, so a texel of either texture lies under the pixel with the
        // same coordinates. The tests below use that to pick the paint, the clay and the groove.
        AddQuad(_plate, 1.0f);
    }

    MaterialPtr _plate;
};

TEST_F(PlateShaderTest, ShowsTheColourTextureTimesTheMainColour)
{
    const Texture2DPtr white = Frame();
    const Color32 painted = white->GetPixel32(16, 32);
    // Column 56 lies on bare clay and well away from the groove, which ends at column 46, so it
    // shows the flat colour.
    const Color32 clay = white->GetPixel32(56, 32);
    EXPECT_GT(painted.r, 2 * painted.g) << "painted red";
    EXPECT_GT(clay.g, clay.b);
    EXPECT_GT(clay.r, clay.g) << "the clay tint, although its alpha is 0";

    _plate->SetColor("_MainColor", {0.5f, 1.0f, 1.0f, 1.0f});
    const Color32 halved = Frame()->GetPixel32(56, 32);
    // The ratio is tested because lighting scales both pictures alike and would make a fixed value
    // hard to predict. Green was multiplied by 1 and must stay as it was.
    EXPECT_NEAR(float(halved.r) / float(clay.r), 0.5f, 0.06f);
    EXPECT_NEAR(halved.g, clay.g, 1);
}

TEST_F(PlateShaderTest, DrawsCutsAsGroovesShadedByTheLight)
{
    const Texture2DPtr screen = Frame();
    // Column 54 is past the end of the slope, so it gives the brightness of flat clay to measure
    // the groove against.
    const float flat = Luma(screen->GetPixel32(54, 32));
    const float bottom = Luma(screen->GetPixel32(40, 32));
    EXPECT_LT(bottom, 0.8f * flat) << "the groove's bottom is darker";
    // Lit from the left: the wall facing right (left of the centre) turns away from the
    // light, the wall facing left takes it, as an engraved line does (raised, it would be the other way).
    const float leftWall = Luma(screen->GetPixel32(37, 32));
    // Columns 37 and 43 both lie three texels from the middle and have the same height of 128, so
    // a difference in brightness between them comes from the direction of the slope and not from
    // its depth.
    const float rightWall = Luma(screen->GetPixel32(43, 32));
    EXPECT_GT(rightWall, leftWall + 10.0f);
}

TEST_F(PlateShaderTest, GlowsWhenHotAndDarkensWhenBurnedOrOverbaked)
{
    const Color32 raw = Frame()->GetPixel32(56, 32);

    _plate->SetFloat("_heat", 1.0f);
    const Color32 hot = Frame()->GetPixel32(56, 32);
    // Red minus blue measures the shift towards red; a pixel that merely got brighter by the same
    // amount in every channel would leave it unchanged.
    EXPECT_GT(int(hot.r) - int(hot.b), int(raw.r) - int(raw.b) + 40) << "glowing red";

    // The heat is taken back first, so the darkening measured next comes from the burning alone.
    _plate->SetFloat("_heat", 0.0f);
    _plate->SetFloat("_burned", 1.0f);
    const Color32 fired = Frame()->GetPixel32(56, 32);
    EXPECT_LT(Luma(fired), Luma(raw) - 5.0f);

    // The burning stays at 1, so the charred clay is compared with fired clay and not with the raw
    // one.
    _plate->SetFloat("_overbaked", 0.5f);
    const Color32 charred = Frame()->GetPixel32(56, 32);
    EXPECT_LT(Luma(charred), 0.6f * Luma(fired));
}

TEST_F(PlateShaderTest, SmearsThePaintAlongItsCircleWhileSpinning)
{
    // Near the top, the circle about the plate's centre runs across the painted edge.
    const Color32 still = Frame()->GetPixel32(31, 58);
    _plate->SetFloat("_Speed", 1.0f);
    const Color32 spinning = Frame()->GetPixel32(31, 58);
    // Pixel (31, 58) is the last painted column, where green is low. Clay begins at column 32 with
    // much more green, so mixing in its neighbours along the circle raises the green.
    EXPECT_GT(spinning.g, still.g + 20) << "red smeared with clay";
    _plate->SetFloat("_Speed", 0.0f);
    // The still picture must come back once the speed is 0, so the smear is worked out while
    // drawing and leaves the texture alone.
    EXPECT_TRUE(Near(Frame()->GetPixel32(31, 58), still, 1)) << "0 stops the spinning look";
}

// The plate is a closed solid: only the faces turned to the camera are drawn, whichever
// way its transform mirrors it, while other shaders show both sides of a thin shell.
TEST_F(GlRenderDeviceTest, DrawsOnlyThePlateFacesTurnedToTheCamera)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    const Color32 background{0, 0, 0, 255};
    auto plate = std::make_shared<Material>(std::string(Shaders::Plate));
    plate->SetTexture("_MainTex", Solid(4, 4, {200, 60, 40, 255}));
    auto standard = std::make_shared<Material>(std::string(Shaders::Standard));
    standard->SetTexture("_MainTex", Solid(4, 4, {40, 200, 60, 255}));
    struct Case {
        const char* what;
        MaterialPtr material;
        bool turnedAway;
        float mirror; // the x scale of the quad's object
        bool drawn;
    };
    const Case cases[] = {
        {"plate facing the camera", plate, false, 1.0f, true},
        {"plate turned away", plate, true, 1.0f, false},
        {"plate facing the camera, mirrored", plate, false, -1.0f, true},
        {"plate turned away, mirrored", plate, true, -1.0f, false},
        {"standard turned away", standard, true, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = GetEngine().CreateObject("Quad");
        o->AddComponent<MeshRenderer>(Quad(0.5f, 1.0f, c.turnedAway), c.material);
        // A scale of -1 in x reverses the winding as seen on the screen. Choosing the front face
        // without regard to it would hide the third case and show the fourth.
        o->GetTransform().SetLocalScale({c.mirror, 1.0f, 1.0f});
        const Color32 centre = Frame()->GetPixel32(32, 32);
        // A quad counts as drawn when the middle differs from the black background; its exact
        // shade under the ambient light does not matter here.
        EXPECT_EQ(!Near(centre, background, 2), c.drawn);
        // The quad must be gone before the next case, because a leftover one in the same place
        // would make a hidden quad look drawn.
        GetEngine().DestroyImmediate(o);
    }
}

TEST_F(GlRenderDeviceTest, ScrollsThePatternLineTextureByItsTilingOffset)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // Two texels along v: white then red; the line repeats them.
    auto texture = std::make_shared<Texture2D>(1, 2);
    texture->SetPixels32(std::vector<Color32>{{255, 255, 255, 255}, {255, 0, 0, 255}});
    texture->SetFilterMode(FilterMode::Point);
    auto line = std::make_shared<Material>(std::string(Shaders::PatternLine));
    line->SetTexture("_MainTex", texture);
    line->SetColor("_BaseColor", {1.0f, 1.0f, 0.0f, 1.0f});
    // The second number repeats the texture twice along v and the fourth shifts it. Pixel 8 has v
    // of about 0.13, which becomes 0.27 and falls on the white texel; with a shift of 0.5 it
    // becomes 0.77 and falls on the red one.
    line->SetVector("_TilingOffset", {1.0f, 2.0f, 0.0f, 0.0f});
    AddQuad(line, 1.0f);

    // Tiled twice: white, red, white, red from the bottom up, tinted yellow.
    const Texture2DPtr tiled = Frame();
    EXPECT_TRUE(Near(tiled->GetPixel32(32, 8), {255, 255, 0, 255}, 1));
    // The tint multiplies the texture: white turns yellow, while red has no green to let through
    // and stays red.
    EXPECT_TRUE(Near(tiled->GetPixel32(32, 24), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(tiled->GetPixel32(32, 40), {255, 255, 0, 255}, 1));

    line->SetVector("_TilingOffset", {1.0f, 2.0f, 0.0f, 0.5f}); // half a texture length on
    const Texture2DPtr scrolled = Frame();
    EXPECT_TRUE(Near(scrolled->GetPixel32(32, 8), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(scrolled->GetPixel32(32, 24), {255, 255, 0, 255}, 1));
}

TEST_F(GlRenderDeviceTest, ShowsTheMarkerAndChipColours)
{
    struct Case {
        std::string_view shader;
        std::string_view property;
    };
    for (const Case c : {Case{Shaders::Marker, "_BaseColor"}, Case{Shaders::Chip, "_Albedo"}}) {
        // A fresh scene for each shader removes the camera, light and quad of the previous one,
        // which would otherwise be drawn too.
        LoadScene([](Engine&) {});
        AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
        AddLight({0.0f, 0.0f, 1.0f}, 1.0f);
        auto material = std::make_shared<Material>(std::string(c.shader));
        material->SetColor(c.property, {0.0f, 1.0f, 0.0f, 1.0f});
        AddQuad(material);
        const Color32 centre = Frame()->GetPixel32(32, 32);
        // The bounds are loose because these shaders may shade the surface; what matters is that
        // the colour arrives through the property each shader names.
        EXPECT_GT(centre.g, 150) << c.shader;
        EXPECT_LT(std::max(centre.r, centre.b), 60) << c.shader;
    }
}

TEST_F(GlRenderDeviceTest, TintsAToolByTheColoursItsMaskPicks)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    AddLight({0.0f, 0.0f, 1.0f}, 1.0f);
    // The mask's left half picks the red mask colour, its right half the green one.
    auto mask = std::make_shared<Texture2D>(2, 1);
    const std::vector<Color32> texels = {Color32{255, 0, 0, 255}, Color32{0, 255, 0, 255}};
    mask->SetPixels32(texels);
    auto material = std::make_shared<Material>(std::string(Shaders::MaskedTool));
    material->SetTexture("MaskMap", mask);
    material->SetColor("RedMask_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    // The green mask colour is set to blue on purpose: a shader that showed the mask itself would
    // come out green on the right and fail.
    material->SetColor("GreenMask_Color", {0.0f, 0.0f, 1.0f, 1.0f});
    MeshRenderer& quad = AddQuad(material);
    Texture2DPtr frame = Frame();
    const Color32 left = frame->GetPixel32(20, 32);
    const Color32 right = frame->GetPixel32(44, 32);
    EXPECT_GT(left.r, 150);
    EXPECT_LT(std::max(left.g, left.b), 60);
    EXPECT_GT(right.b, 150);
    EXPECT_LT(std::max(right.r, right.g), 60);

    // Mask colours it lacks are white: the map's own colour shows.
    auto plain = std::make_shared<Material>(std::string(Shaders::MaskedTool));
    plain->SetTexture("MaskMap", mask);
    // Both materials share one mask, so the changed result comes from the missing mask colours
    // alone.
    quad.SetSharedMaterial(plain);
    const Color32 white = Frame()->GetPixel32(20, 32);
    // The smallest of the three channels is high only if all of them are, so this tests for white
    // at any brightness the light gives.
    EXPECT_GT(std::min({white.r, white.g, white.b}), 150);
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "MaskedTool")) << "a shader of its own, not the standard one";
}

TEST_F(GlRenderDeviceTest, DrawsScreenQuadsOnTopInPixels)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    AddQuad(material, 1.0f); // white everywhere behind the interface

    Overlay& overlay = GetEngine().Overlay();
    auto square = [](float x0, float y0, float x1, float y1, Color c) {
        // The corners go round from the bottom left in screen pixels, with y counted upwards like
        // the pixels read back below.
        ScreenQuad q;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x1, y0};
        q.corners[2] = {x1, y1};
        q.corners[3] = {x0, y1};
        q.color = c;
        return q;
    };
    ScreenLayer& top = overlay.AddScreenLayer(1); // added first, drawn later: the higher order wins
    top.quads.push_back(square(16, 16, 48, 48, {0, 0, 1, 0.5f}));
    ScreenQuad clipped = square(0, 40, 64, 64, {0, 1, 0, 1});
    // The clip is a corner and a size: from (0, 56), 64 wide and 8 high. Of the green square's
    // rows 40 to 63 only 56 to 63 remain, so (32, 60) is green while (32, 50) and (40, 40) show
    // what lies beneath.
    clipped.clip = {0, 56, 64, 8};
    top.quads.push_back(clipped);
    ScreenQuad glyph = square(50, 0, 60, 10, {1, 1, 0, 1});
    glyph.texture = Solid(1, 1, {255, 0, 0, 0}); // coverage in red, alpha ignored
    glyph.alphaOnlyTexture = true;
    top.quads.push_back(glyph);
    // The red square overlaps the blue one between 16 and 32, so (8, 8) shows red alone, (24, 24)
    // blue over red and (40, 40) blue over the white quad. The mixed pixel proves the order of the
    // layers.
    overlay.AddScreenLayer(0).quads.push_back(square(0, 0, 32, 32, {1, 0, 0, 1}));

    const Texture2DPtr screen = Frame();
    EXPECT_TRUE(Near(screen->GetPixel32(8, 8), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(screen->GetPixel32(24, 24), {128, 0, 128, 255}, 2)) << "blue at half alpha over red";
    EXPECT_TRUE(Near(screen->GetPixel32(40, 40), {128, 128, 255, 255}, 2)) << "blue at half alpha over white";
    EXPECT_TRUE(Near(screen->GetPixel32(32, 60), {0, 255, 0, 255}, 1)) << "inside the clip";
    EXPECT_TRUE(Near(screen->GetPixel32(32, 50), {255, 255, 255, 255}, 1)) << "outside the clip";
    // The texel is red and the quad's colour yellow, so yellow here means the texture gave only
    // the coverage.
    EXPECT_TRUE(Near(screen->GetPixel32(55, 5), {255, 255, 0, 255}, 1)) << "a glyph in its colour";

    // No quads are added for this second frame, so the white quad of the scene shows again where
    // the red square was.
    EXPECT_TRUE(Near(Frame()->GetPixel32(8, 8), {255, 255, 255, 255}, 1)) << "the overlay lasts one frame";
}

TEST_F(GlRenderDeviceTest, DrawsBillboardsAsSoftDotsFacingTheCamera)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    BillboardBatch& batch = GetEngine().Overlay().AddBillboards();
    Billboard b;
    b.position = {0.0f, 0.0f, 1.0f};
    // One unit at depth 1 is 32 pixels, so the square spans pixels 16 to 47. Pixel (20, 20) is
    // inside it but about 16.3 pixels from the middle, just beyond a round dot of radius 16.
    b.size = Vector2(1.0f);
    b.color = {1.0f, 1.0f, 1.0f, 1.0f};
    batch.billboards.push_back(b);
    const Texture2DPtr screen = Frame();
    EXPECT_GT(screen->GetPixel32(32, 32).r, 240) << "full in the middle";
    EXPECT_LT(screen->GetPixel32(20, 20).r, 40) << "faded at the corner of its square";
    EXPECT_EQ(screen->GetPixel32(4, 32).r, 0) << "nothing outside it";
}

TEST_F(GlRenderDeviceTest, ChangesOnlyTheRendererWhoseOwnMaterialChanged)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto shared = std::make_shared<Material>(std::string(Shaders::Unlit));
    MeshRenderer& left = AddQuad(shared, 0.25f);
    // Half a unit sideways is 16 pixels, so the quads are centred on pixels 16 and 48 and do not
    // touch.
    left.GetTransform().SetPosition({-0.5f, 0.0f, 0.0f});
    MeshRenderer& right = AddQuad(shared, 0.25f);
    right.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});

    // Asking for Material gives this renderer a copy of its own, so the colour set here does not
    // reach the material both quads were made with.
    left.Material()->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    const Texture2DPtr screen = Frame();
    EXPECT_TRUE(Near(screen->GetPixel32(16, 32), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(screen->GetPixel32(48, 32), {255, 255, 255, 255}, 1)) << "the shared material is untouched";

    // This changes the shared material after the left quad has left it: the right quad turns blue
    // and the left one stays red.
    shared->SetColor("_Color", {0.0f, 0.0f, 1.0f, 1.0f});
    const Texture2DPtr after = Frame();
    EXPECT_TRUE(Near(after->GetPixel32(16, 32), {255, 0, 0, 255}, 1)) << "the own copy no longer follows it";
    EXPECT_TRUE(Near(after->GetPixel32(48, 32), {0, 0, 255, 255}, 1));
}

TEST_F(GlRenderDeviceTest, DrawsSpritesAtTheirWorldSizeTintedAndFlipped)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}});
    texture->SetFilterMode(FilterMode::Point);
    SceneObject* o = GetEngine().CreateObject("Sprite");
    o->GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    // At 2 texels per unit, the 2 × 1 texture becomes 1 × 0.5 units, centred on the object. At
    // depth 1 that covers columns 16 to 47 and rows 24 to 39.
    sprite->SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 2.0f)); // 1 × 0.5 world units

    const Texture2DPtr screen = Frame();
    EXPECT_TRUE(Near(screen->GetPixel32(20, 32), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(screen->GetPixel32(44, 32), {0, 255, 0, 255}, 1));
    // Row 44 is above the sprite but would lie inside it if it were square. The sum is 0 only when
    // red and green are both missing.
    EXPECT_EQ(screen->GetPixel32(32, 44).r + screen->GetPixel32(32, 44).g, 0) << "half as high as wide";
    EXPECT_EQ(screen->GetPixel32(10, 32).r, 0);

    sprite->SetFlipX(true);
    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    const Texture2DPtr flipped = Frame();
    // Flipping puts the green texel on the left, and half alpha over black leaves half of 255,
    // about 128.
    EXPECT_TRUE(Near(flipped->GetPixel32(20, 32), {0, 128, 0, 255}, 2));
    EXPECT_TRUE(Near(flipped->GetPixel32(44, 32), {128, 0, 0, 255}, 2));
}

TEST_F(GlRenderDeviceTest, SkipsRenderersOnLayersTheCameraDoesNotDraw)
{
    Camera& camera = AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto material = std::make_shared<Material>(std::string(Shaders::Unlit));
    MeshRenderer& quad = AddQuad(material);
    quad.GameObject().SetLayer(LayerMask::Pattern);
    // The inverted bit leaves all the other layers on, so the quad is hidden by its own layer and
    // by nothing else.
    camera.SetCullingMask(~LayerMask::Bit(LayerMask::Pattern));
    EXPECT_EQ(Frame()->GetPixel32(32, 32).r, 0);
    camera.SetCullingMask(LayerMask::Everything);
    // Drawing it again with a full mask proves that the black pixel before came from the mask and
    // not from a quad that was never visible.
    EXPECT_EQ(Frame()->GetPixel32(32, 32).r, 255);
    quad.GameObject().SetActive(false);
    EXPECT_EQ(Frame()->GetPixel32(32, 32).r, 0) << "inactive objects are not drawn";
}

TEST_F(GlRenderDeviceTest, DrawsAnUnknownShaderAsStandardWithOneWarning)
{
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto material = std::make_shared<Material>("Custom/Nonexistent");
    AddQuad(material);
    // The scene has no light of its own, so the ambient light alone must lift the quad clear of
    // the black background.
    EXPECT_GT(Frame()->GetPixel32(32, 32).r, 20);
    // A second frame with the same material shows whether the warning repeats. The count below
    // goes by the shader's name, so other warnings do not disturb it.
    Frame();
    int warnings = 0;
    for (const LogEntry& e : _log.Entries()) {
        warnings += e.level == LogLevel::Warning && e.text.find("Custom/Nonexistent") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace voralind
