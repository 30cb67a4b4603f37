// Camera: projection, screen and world conversions (screen origin bottom left, y up;
// the camera looks along its +z) and finding the main camera.
#include "platform/render/Camera.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Checks the camera's conversions against positions worked out by hand, then how Camera::Main
// picks a camera. A test gets its camera from MakeCamera, sets the transform, projection or target
// texture, and asks for the conversion straight away. Screen points carry pixels in x and y and
// the depth along the view axis in z; that depth is what lets a screen point be turned back into a
// world point. Pixel sizes come from the headless host's screen unless a target texture replaces
// it. ExpectNear compares component by component, with a default tolerance wide enough for pixel
// values in the hundreds.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testing::GameTest {
protected:
    // The default tag makes the camera a candidate for Camera::Main; a test that wants one left
    // out passes another tag.
    Camera& MakeCamera(const std::string& name = "Camera", std::string tag = "MainCamera")
    {
        SceneObject* o = GetEngine().CreateObject(name);
        o->SetTag(std::move(tag));
        return *o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, APointAheadIsAtTheScreenCentre)
{
    Camera& cam = MakeCamera();
    cam.GetTransform().SetPosition({1, 2, 3});
    // The point lies 8 − 3 = 5 straight ahead of the camera, so it lands at 540 / 2 and 960 / 2
    // with depth 5.
    const Vector3 s = cam.WorldToScreenPoint({1, 2, 8});
    ExpectNear(s, {270.0f, 480.0f, 5.0f}); // the 540 × 960 screen of the headless host
}

TEST_F(CameraTest, TheVerticalFieldOfViewReachesTheScreenEdges)
{
    Camera& cam = MakeCamera();
    cam.SetFieldOfView(90.0f);
    // At depth 2 a 90° view is 4 high; the aspect 540 / 960 makes it 2.25 wide.
    ExpectNear(cam.WorldToScreenPoint({0, 2, 2}), {270.0f, 960.0f, 2.0f});
    // Half the width is 2 × 540 / 960 = 1.125, so this is the bottom left corner of the view,
    // pixel (0, 0).
    ExpectNear(cam.WorldToScreenPoint({-1.125f, -2, 2}), {0.0f, 0.0f, 2.0f});
    ExpectNear(cam.WorldToScreenPoint({1.125f, 0, 2}), {540.0f, 480.0f, 2.0f}); // +x is right
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen)
{
    Camera& cam = MakeCamera();
    cam.GetTransform().SetPosition({0.0f, 1.6f, -1.0f});
    cam.GetTransform().SetEulerAngles({55.0f, 10.0f, 0.0f}); // looking down at the wheel
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(0.3f, 0.05f, -0.4f), Vector3(-0.5f, 0.2f, 0.6f)}) {
        const Vector3 s = cam.WorldToScreenPoint(p);
        // The points must be in front of the camera for the way back to mean anything.
        EXPECT_GT(s.z, 0.0f);
        ExpectNear(cam.ScreenToWorldPoint(s), p);
    }
}

TEST_F(CameraTest, ScreenPointRaysPassThroughTheWorldPoint)
{
    Camera& cam = MakeCamera();
    cam.GetTransform().SetPosition({0.0f, 2.0f, -2.0f});
    cam.GetTransform().LookAt({0, 0, 0});
    const Vector3 target(0.2f, 0.0f, -0.3f);
    const Vector3 s = cam.WorldToScreenPoint(target);
    // The depth in s.z is dropped: the ray covers every depth behind that pixel, so the target
    // must lie somewhere on it.
    const Ray ray = cam.ScreenPointToRay(Vector2(s.x, s.y));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The near distance is measured along the forward axis. A slanted ray travels further to reach
    // that plane, by one over the cosine of its angle to the axis.
    EXPECT_NEAR(glm::distance(ray.origin, cam.GetTransform().Position()), cam.NearClipPlane() /
                    glm::dot(ray.direction, cam.GetTransform().Forward()), 1e-4f); // starts on the near plane
    // Projects the target onto the ray to get the ray's closest point. The dot product is a
    // distance along the ray only because the direction has length 1, as checked above.
    const Vector3 closest = ray.GetPoint(glm::dot(target - ray.origin, ray.direction));
    ExpectNear(closest, target, 1e-4f);
    // The centre ray runs along the camera's forward axis.
    const Ray centre = cam.ScreenPointToRay(Vector2(270.0f, 480.0f));
    ExpectNear(centre.direction, cam.GetTransform().Forward(), 1e-5f);
}

TEST_F(CameraTest, ATargetTextureSetsThePixelSize)
{
    Camera& cam = MakeCamera();
    // The odd height puts the centre at 85.5, so rounding to whole pixels would show.
    cam.SetTargetTexture(std::make_shared<RenderTexture>(256, 171));
    EXPECT_EQ(cam.PixelWidth(), 256);
    EXPECT_EQ(cam.PixelHeight(), 171);
    EXPECT_NEAR(cam.Aspect(), 256.0f / 171.0f, 1e-6f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 4}), {128.0f, 85.5f, 4.0f});
    // A set aspect wins over the one that follows from the pixel size.
    cam.SetAspect(2.0f);
    EXPECT_EQ(cam.Aspect(), 2.0f);
}

TEST_F(CameraTest, OrthographicViewsKeepTheirSizeAtAnyDepth)
{
    Camera& cam = MakeCamera();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(2.0f);
    // The orthographic size is half the view's height, so y = 2 is the top edge, here and at depth
    // 50 alike.
    ExpectNear(cam.WorldToScreenPoint({0, 2, 1}), {270.0f, 960.0f, 1.0f});
    ExpectNear(cam.WorldToScreenPoint({0, 2, 50}), {270.0f, 960.0f, 50.0f});
    const Ray ray = cam.ScreenPointToRay(Vector2(0.0f, 0.0f));
    ExpectNear(ray.direction, {0, 0, 1});
    // The bottom left pixel: half the width is 2 × 540 / 960 = 1.125. The rays are parallel, so
    // the pixel moves the origin and not the direction.
    ExpectNear(ray.origin, {-1.125f, -2.0f, cam.NearClipPlane()});
}

TEST_F(CameraTest, PixelsAcrossIsTheSpanOfABallOnTheScreen)
{
    Camera& cam = MakeCamera();
    cam.SetFieldOfView(90.0f);
    cam.SetTargetTexture(std::make_shared<RenderTexture>(100, 64));
    // At 90° the view is twice the depth high, so a ball covers 2 × radius / (2 × depth) × 64
    // pixels: radius 0.5 at depth 2 gives 16, whatever its sideways offset. The orthographic view
    // is 4 high, so a unit ball covers 2 / 4 × 64 = 32.
    const struct {
        const char* what;
        bool orthographic;
        Vector3 at;
        float radius;
        float pixels;
    } cases[] = {
        {"a unit ball one ahead fills the height", false, {0, 0, 1}, 1.0f, 64.0f},
        {"twice as far, half", false, {0, 0, 2}, 1.0f, 32.0f},
        {"off to the side, by its depth", false, {3, -1, 2}, 0.5f, 16.0f},
        {"behind the camera, nothing", false, {0, 0, -2}, 1.0f, 0.0f},
        {"orthographic, by the view's size", true, {0, 0, 1}, 1.0f, 32.0f},
        {"orthographic, at any depth", true, {1, 0, 40}, 0.5f, 16.0f},
    };
    for (const auto& c : cases) {
        cam.SetOrthographic(c.orthographic);
        // Set for the perspective cases too, where it must make no difference.
        cam.SetOrthographicSize(2.0f);
        EXPECT_NEAR(cam.PixelsAcross(c.at, c.radius), c.pixels, 1e-3f) << c.what;
    }
}

TEST_F(CameraTest, ProjectionMatchesTheConversions)
{
    Camera& cam = MakeCamera();
    cam.GetTransform().SetPosition({0.5f, 1, -3});
    const Vector3 p(0.7f, 0.4f, 1.0f);
    const Vector4 clip = cam.ProjectionMatrix() * cam.WorldToCameraMatrix() * Vector4(p, 1.0f);
    const Vector3 viewport = cam.WorldToViewportPoint(p);
    // Dividing by w gives −1 to 1 across the view; halving and adding 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_NEAR(clip.w, viewport.z, 1e-5f); // w is the view depth
    // A point between the clip planes falls strictly inside the depth range −1 to 1.
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = MakeCamera("Other", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera("Main");
    EXPECT_EQ(Camera::Main(), &main);
    main.GameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.GameObject().SetActive(true);
    // The object is active again, so here the camera's own switch is what rules it out.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Tagging an existing camera is enough. "Main" still has the tag as well, but is passed over
    // because it is disabled.
    other.GameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &other);
    // The destroyed camera must not be handed out any more, and the disabled one doesn't take its
    // place.
    GetEngine().DestroyImmediate(&other.GameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace voralind
