// RectTransform and Canvas: rectangles from anchors, pivots and poses; canvas scaling.
#include "tests/platform/ui/UITestScene.h"

namespace voralind::testing {
namespace {

// Checks where rectangles land on the screen and how a canvas picks its scale. The fixture's tests
// place elements in units on a canvas at half a pixel per unit and compare the results in pixels.
// ExpectCorners looks only at the bottom-left and top-right corners, which is enough for upright
// rectangles; turned ones are checked by their centre or by mapping a point there and back. The
// scale test does without the fixture, because each of its cases needs a screen of its own size.
void ExpectCorners(const std::array<Vector2, 4>& c, Vector2 bottomLeft, Vector2 topRight)
{
    EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
    EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
}

class RectTransformTest : public UITest {};

// In "offset" the pivot lies at (540 + 100, 960 - 200) = (640, 760) units, which is pixel (320,
// 380). The size of 100 × 50 pixels around it gives 270..370 × 355..405.
TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangle)
{
    // The canvas is 1080 × 1920 units on a 540 × 960 screen.
    struct Case {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        // A fraction of the rectangle's own size: the point that the position places. With {1, 1}
        // the rectangle extends left and down from there.
        Vector2 pivot;
        // Added to the span between the anchors. Where the anchors coincide it is the whole size;
        // in "top bar" the width is 1080 + 0 and the height 0 + 100.
        Vector2 sizeDelta;
        Vector2 position;
        Vector2 bottomLeft; // screen pixels
        Vector2 topRight;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 455}, {320, 505}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, -200}, {270, 355}, {370, 405}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {5, 10}, {55, 35}},
        {"top right pivot", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {490, 935}, {540, 960}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {0, 910}, {540, 960}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Element(c.name, {0, 0});
        RectTransform* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        ExpectCorners(rt->ScreenCorners(), c.bottomLeft, c.topRight);
    }
}

TEST_F(RectTransformTest, StretchKeepsInsetsFromTheParent)
{
    RectTransform* rt = Element("panel", {0, 0})->GetComponent<RectTransform>();
    // The order is left, bottom, right, top. The right inset of 30 units is 15 pixels, so the edge
    // is at 525; the size is 1080 - 40 by 1920 - 60.
    rt->Stretch(10, 20, 30, 40);
    ExpectCorners(rt->ScreenCorners(), {5, 10}, {525, 940});
    EXPECT_NEAR(rt->Size().x, 1040.0f, 1e-3f);
    EXPECT_NEAR(rt->Size().y, 1860.0f, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsPose)
{
    SceneObject* parent = Element("parent", {200, 100});
    RectTransform* child = Element("child", {20, 20}, {0, 0}, parent)->GetComponent<RectTransform>();
    child->SetAnchors({1, 1}, {1, 1});
    EXPECT_NEAR(child->ScreenCenter().x, 320.0f, 1e-3f); // parent's top-right corner
    EXPECT_NEAR(child->ScreenCenter().y, 505.0f, 1e-3f);

    // The child's offset from the parent's centre doubles from (50, 25) to (100, 50) pixels.
    parent->GetTransform().SetLocalScale({2, 2, 1}); // about the parent's pivot
    EXPECT_NEAR(child->ScreenCenter().x, 370.0f, 1e-3f);
    EXPECT_NEAR(child->ScreenCenter().y, 530.0f, 1e-3f);

    // The scale goes back to 1 so that the turn acts on the plain offset: (50, 25) becomes (-25,
    // 50).
    parent->GetTransform().SetLocalScale({1, 1, 1});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90}); // a quarter turn anticlockwise
    EXPECT_NEAR(child->ScreenCenter().x, 270.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(child->ScreenCenter().y, 480.0f + 50.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnchoredPositionIsTheTransformsLocalPosition)
{
    RectTransform* rt = Element("e", {10, 10}, {30, 40})->GetComponent<RectTransform>();
    EXPECT_EQ(rt->GetTransform().LocalPosition(), Vector3(30, 40, 0));
    // Now the other way round: a write to the transform must show in the anchored position, as
    // both are one value.
    rt->GetTransform().SetLocalPosition({-5, 6, 0});
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(-5, 6));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangle)
{
    RectTransform* rt = Element("e", {200, 100}, {40, 0})->GetComponent<RectTransform>();
    // The turn makes the way back a real inverse; without it, a mapping that ignored rotation
    // would pass too.
    rt->GetTransform().SetLocalEulerAngles({0, 0, 30});
    const Vector2 local{37.0f, -12.0f};
    const Vector2 screen = rt->Layout().ToScreen(local);
    const Vector2 back = rt->ScreenToLocal(screen);
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint(screen));
    EXPECT_FALSE(rt->ContainsScreenPoint({5, 5}));
}

TEST_F(RectTransformTest, ObjectWithoutRectTransformFillsItsParent)
{
    SceneObject* parent = Element("parent", {200, 100});
    SceneObject* plain = SceneObject::Create("plain", &parent->GetTransform());
    // Asked through the static function, since the object has no RectTransform to call. The result
    // takes over the parent's rectangle: 200 units wide, starting at pixel 220.
    const UIRectLayout l = RectTransform::LayoutOf(*plain);
    EXPECT_NEAR(l.rect.width, 200.0f, 1e-4f);
    EXPECT_NEAR(l.ScreenBounds().x, 220.0f, 1e-3f);
}

TEST_F(RectTransformTest, RootCanvasIsTheOutermost)
{
    SceneObject* inner = Element("inner", {10, 10});
    inner->AddComponent<Canvas>();
    SceneObject* leaf = Element("leaf", {10, 10}, {0, 0}, inner);
    // The search must go past the nearer canvas on "inner" to the outermost one.
    EXPECT_EQ(leaf->GetComponent<RectTransform>()->RootCanvas(), canvas);
    EXPECT_FALSE(inner->GetComponent<Canvas>()->IsRootCanvas());
}

TEST(CanvasScaleTest, ReferenceResolutionScalesToTheScreen)
{
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // The factor is (width / 1080)^(1 - match) × (height / 1920)^match. For 1080 × 2400 at 0.5
    // that is 1 × √1.25. At 720 × 1280 both ratios are 2/3, so the match has no effect.
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},             // the test screen: half the reference
        {{1080, 1920}, 0.0f, 1.0f},
        {{1080, 2400}, 0.0f, 1.0f},           // a taller phone matching width
        {{1080, 2400}, 1.0f, 1.25f},          // ...matching height
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)}, // half way, in log space
        {{720, 1280}, 0.3f, 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        // A new game for each case, whose scene holds a single canvas, so the search by type below
        // can find no other.
        HeadlessGame game({.screenSize = c.screen});
        game.GetEngine().RegisterScene(0, "s", [](Engine& e) { e.CreateObject("c")->AddComponent<Canvas>(); });
        game.LoadScene(0);
        Canvas* canvas = FindObjectOfType<Canvas>();
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas size in units must shrink as the factor grows: at 1.25 it is 864 units wide,
        // again 1080 pixels.
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.screen.x, 1e-3f);
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas->SetScaleFactor(2.0f);
        EXPECT_EQ(canvas->ScaleFactor(), 2.0f);
    }
}

} // namespace
} // namespace voralind::testing
