// Image: the quads of plain and filled images, their colours and sprites.
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "tests/platform/ui/UITestScene.h"

namespace voralind::testing {
namespace {

// Checks the screen quads that an Image yields. A test builds its elements below the fixture's
// canvas, sets them up and then captures; a capture shows the state at that moment, so tests that
// change something capture again. Sizes are given in units and expected corners in pixels, at half
// a pixel per unit, with y growing upwards. Corner 0 is the bottom left and corner 2 the top
// right. The tests go from one quad's shape, colour and texture coordinates to the sweeps of a
// radial fill, and then to what hides, orders and clips quads.
class ImageTest : public UITest {
protected:
    // A 200 × 100 unit image (100 × 50 pixels) centred on the screen: pixels 220..320 × 455..505.
    Image* MakeImage() { return Add<Image>("image", {200, 100}); }
};

TEST_F(ImageTest, SimpleImageCoversItsRectangle)
{
    Image* image = MakeImage();
    image->SetColor({1, 0, 0, 1});
    const auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], Vector2(220, 455));
    EXPECT_EQ(quads[0].corners[2], Vector2(320, 505));
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(quads[0].alphaOnlyTexture);
}

// A fill must cut the rectangle and the texture coordinates by the same share, or the sprite would
// be squeezed instead of cut. For "right" at 0.25, a quarter of the 100 pixels is 25, so the quad
// spans 295..320 and its coordinates start at 0.75 with width 0.25.
TEST_F(ImageTest, LinearFillsCutFromTheirOrigin)
{
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        Vector2 bottomLeft;
        Vector2 topRight;
        Rect uv;
    };
    const Case cases[] = {
        {"left", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {220, 455}, {245, 505}, {0, 0, 0.25f, 1}},
        {"right", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {295, 455}, {320, 505}, {0.75f, 0, 0.25f, 1}},
        {"bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {220, 455}, {320, 480}, {0, 0, 1, 0.5f}},
        {"top", FillMethod::Vertical, FillOrigin::Top, 0.5f, {220, 480}, {320, 505}, {0, 0.5f, 1, 0.5f}},
    };
    Image* image = MakeImage();
    image->SetType(ImageType::Filled);
    // One image serves all cases, so each case sets method, origin and amount; a setting left out
    // would carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const auto quads = CaptureQuads();
        // Stops the test here, since the checks below index the first quad.
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].corners[0].x, c.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(quads[0].corners[0].y, c.bottomLeft.y, 1e-3f);
        EXPECT_NEAR(quads[0].corners[2].x, c.topRight.x, 1e-3f);
        EXPECT_NEAR(quads[0].corners[2].y, c.topRight.y, 1e-3f);
        EXPECT_NEAR(quads[0].uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(quads[0].uv.y, c.uv.y, 1e-6f);
        EXPECT_NEAR(quads[0].uv.width, c.uv.width, 1e-6f);
        EXPECT_NEAR(quads[0].uv.height, c.uv.height, 1e-6f);
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndEmptyDrawsNothing)
{
    Image* image = MakeImage();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-0.2f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    // The amount is 0 after the clamp of -0.2, and a fill of nothing must give no quad at all, not
    // one of zero width.
    EXPECT_TRUE(CaptureQuads().empty());
}

// The shares are multiples of an eighth because only there does the angle match the area of a
// square. 0.125 is 45°, a triangle with legs of 50 and 50 pixels: 1250 of 10000. At 22.5° the
// triangle would cover about 518, not the 625 that a sixteenth of the area would be.
TEST_F(ImageTest, RadialFillSweepsItsShareOfTheImage)
{
    Image* image = MakeImage();
    image->GetComponent<RectTransform>()->SetSizeDelta({200, 200}); // square: angle shares are area shares at 45°
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    // In pixels, as the quads are: 200 units make 100 pixels a side.
    const float full = 100.0f * 100.0f;
    for (const float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        image->SetFillAmount(amount);
        float area = 0.0f;
        // A sweep may consist of several pieces, so their areas are summed; a gap or an overlap
        // between pieces would shift the total.
        for (const ScreenQuad& q : CaptureQuads()) {
            area += QuadArea(q);
        }
        EXPECT_NEAR(area / full, amount, 1e-4f) << amount;
    }
}

TEST_F(ImageTest, RadialFillTurnsFromItsOriginInItsDirection)
{
    Image* image = MakeImage();
    image->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    // 72°, less than half a turn, so a sweep that starts on a centre line stays wholly on one side
    // of it. That makes the side of the corners enough to tell the direction.
    image->SetFillAmount(0.2f);
    const float centreX = 270.0f;
    const float centreY = 480.0f;
    struct Case {
        int origin;
        bool clockwise;
        int side; // which side of the centre every corner is on: 0 left, 1 right, 2 below, 3 above
    };
    const Case cases[] = {
        {FillOrigin::RadialBottom, true, 0}, {FillOrigin::RadialBottom, false, 1},
        {FillOrigin::RadialTop, true, 1},    {FillOrigin::RadialRight, true, 2},
        {FillOrigin::RadialLeft, true, 3},
    };
    for (const Case& c : cases) {
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        for (const ScreenQuad& q : CaptureQuads()) {
            for (const Vector2& p : q.corners) {
                // Pieces touch the centre and may have an edge along the centre line, so a corner
                // exactly on the line counts as being on the right side, with a little room for
                // rounding.
                const bool ok = c.side == 0 ? p.x <= centreX + 1e-3f
                              : c.side == 1 ? p.x >= centreX - 1e-3f
                              : c.side == 2 ? p.y <= centreY + 1e-3f
                                            : p.y >= centreY - 1e-3f;
                EXPECT_TRUE(ok) << "origin " << c.origin << " clockwise " << c.clockwise << " at " << p.x << "," << p.y;
            }
        }
    }
}

// Each piece of a sweep shows the sprite where it lies: at every corner the renderer
// uses (all four of a block, the first three of a triangle) the texture coordinate is
// the one of that point of the unfilled image.
TEST_F(ImageTest, RadialFillKeepsTheSpriteInPlace)
{
    auto texture = std::make_shared<Texture2D>(64, 64);
    Image* image = MakeImage(); // 220..320 × 455..505 pixels
    image->SetSprite(Sprite::Create(texture, Rect{16, 16, 32, 32})); // uv 0.25..0.75
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    // Maps a pixel of the whole image to the sprite's part of the texture. The bottom left (220,
    // 455) gives (0.25, 0.25), the centre (270, 480) gives (0.5, 0.5) and the top right (320, 505)
    // gives (0.75, 0.75).
    auto expectedUv = [](Vector2 p) {
        return Vector2(0.25f + (p.x - 220.0f) / 100.0f * 0.5f, 0.25f + (p.y - 455.0f) / 50.0f * 0.5f);
    };
    // No share is a multiple of a quarter, so each sweep ends inside a quarter of the image;
    // together they end in all four.
    for (const float amount : {0.05f, 0.2f, 0.3f, 0.45f, 0.61f, 0.9f}) {
        for (const bool clockwise : {true, false}) {
            image->SetFillAmount(amount);
            image->SetFillClockwise(clockwise);
            for (const ScreenQuad& q : CaptureQuads()) {
                // A quad holds one rectangle of texture coordinates, not four points, so the
                // coordinate of each corner is rebuilt in corner order: bottom left, bottom right,
                // top right, top left.
                const Vector2 uvs[4] = {{q.uv.xMin(), q.uv.yMin()},
                                        {q.uv.xMax(), q.uv.yMin()},
                                        {q.uv.xMax(), q.uv.yMax()},
                                        {q.uv.xMin(), q.uv.yMax()}};
                // A triangle is a quad whose last corner repeats the third. Its fourth coordinate
                // would still be the rectangle's top left, which does not belong to the repeated
                // point, so it is left out.
                const int used = q.corners[2] == q.corners[3] ? 3 : 4;
                for (int i = 0; i < used; ++i) {
                    const Vector2 want = expectedUv(q.corners[i]);
                    EXPECT_NEAR(uvs[i].x, want.x, 1e-5f) << amount << " corner " << i;
                    EXPECT_NEAR(uvs[i].y, want.y, 1e-5f) << amount << " corner " << i;
                }
            }
        }
    }
}

// Coordinates are the sprite's texels divided by the texture's size: 16 / 64 = 0.25 for x, 32 / 64
// = 0.5 for the width and 16 / 32 = 0.5 for the height.
TEST_F(ImageTest, SpriteGivesTextureAndCoordinates)
{
    auto texture = std::make_shared<Texture2D>(64, 32);
    Image* image = MakeImage();
    image->SetSprite(Sprite::Create(texture, Rect{16, 0, 32, 16}));
    const auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, texture);
    EXPECT_NEAR(quads[0].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(quads[0].uv.width, 0.5f, 1e-6f);
    EXPECT_NEAR(quads[0].uv.height, 0.5f, 1e-6f);
    // The native size comes from the sprite's own rectangle of 32 × 16, not from the 64 × 32
    // texture, with one unit per texel.
    image->SetNativeSize();
    EXPECT_EQ(image->GetComponent<RectTransform>()->SizeDelta(), Vector2(32, 16));
}

TEST_F(ImageTest, OwnMaterialGoesWithTheQuads)
{
    Image* image = MakeImage();
    auto material = std::make_shared<Material>("UI/Blur");
    image->SetMaterial(material);
    const auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Compares pointers: the quad must carry this very material, not an equal copy.
    EXPECT_EQ(quads[0].material, material);
}

// A square sprite in 100 × 50 pixels is limited by the height, so it becomes 50 × 50. The 50
// pixels left over are split between both sides, giving 245..295, while the bottom stays at 455.
TEST_F(ImageTest, PreserveAspectFitsTheSpriteInside)
{
    Image* image = MakeImage(); // 100 × 50 pixels
    image->SetSprite(Sprite::Create(std::make_shared<Texture2D>(10, 10)));
    image->SetPreserveAspect(true);
    const auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].corners[0].x, 245.0f, 1e-3f);
    EXPECT_NEAR(quads[0].corners[2].x, 295.0f, 1e-3f);
    EXPECT_NEAR(quads[0].corners[0].y, 455.0f, 1e-3f);
}

// Colour and tint multiply channel by channel, and the alpha of every group above the image
// multiplies in as well: red 1 × 0.5, green 0.5 × 1, alpha 0.8 × 0.5 × 0.5 = 0.2.
TEST_F(ImageTest, ColourTintAndGroupAlphaMultiply)
{
    SceneObject* panel = Element("panel", {400, 400});
    CanvasGroup* outer = panel->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    // Placed below the panel so that both groups lie on the image's path to the canvas.
    SceneObject* inner = Element("inner", {200, 100}, {0, 0}, panel);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = inner->AddComponent<Image>();
    image->SetColor({1, 0.5f, 1, 0.8f});
    image->SetTintColor({0.5f, 1, 1, 1});
    auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(quads[0].color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(quads[0].color.a, 0.8f * 0.25f, 1e-6f);
    outer->SetAlpha(0.0f); // invisible: nothing is drawn
    EXPECT_TRUE(CaptureQuads().empty());
}

TEST_F(ImageTest, InactiveOrDisabledImagesDrawNothing)
{
    Image* image = MakeImage();
    image->SetEnabled(false);
    EXPECT_TRUE(CaptureQuads().empty());
    // Enabled again first, so that the inactive object is the only reason left for drawing
    // nothing.
    image->SetEnabled(true);
    image->GameObject().SetActive(false);
    EXPECT_TRUE(CaptureQuads().empty());
    canvas->GameObject().SetActive(false);
    // The image's own object is active again; only the inactive canvas above it can hide it now.
    image->GameObject().SetActive(true);
    EXPECT_TRUE(CaptureQuads().empty());
}

TEST_F(ImageTest, HierarchyOrderIsDrawingOrderAndCanvasesSortByOrder)
{
    Image* back = Add<Image>("back", {100, 100});
    Image* front = Add<Image>("front", {100, 100});
    back->SetColor({1, 0, 0, 1});
    front->SetColor({0, 1, 0, 1});
    // This canvas is made after the fixture's one but gets the lower order, so a list sorted by
    // creation instead of sorting order would fail.
    SceneObject* overlay = SceneObject::Create("Overlay canvas");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    canvas->SetSortingOrder(10);
    SceneObject* top = SceneObject::Create("top", &overlay->GetTransform());
    top->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    const auto layers = CaptureFrame();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].sortingOrder, 5);
    EXPECT_EQ(layers[1].sortingOrder, 10);
    ASSERT_EQ(layers[1].quads.size(), 2u);
    // Red is 1 only in the back image and green only in the front one, so swapped quads fail both
    // checks.
    EXPECT_EQ(layers[1].quads[0].color.r, 1.0f);
    EXPECT_EQ(layers[1].quads[1].color.g, 1.0f);
}

TEST_F(ImageTest, RectMaskClipsWhatIsBelowIt)
{
    SceneObject* mask = Element("mask", {200, 100});
    mask->AddComponent<RectMask2D>();
    // 200 × 200 pixels, larger than the mask in both directions. The checks look at the clip
    // rectangle that goes with the quad, which must be the mask's 100 × 50 pixels.
    Add<Image>("inside", {400, 400}, {0, 0}, mask);
    const auto quads = CaptureQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].clip.x, 220.0f, 1e-3f);
    EXPECT_NEAR(quads[0].clip.width, 100.0f, 1e-3f);
    EXPECT_NEAR(quads[0].clip.height, 50.0f, 1e-3f);
    // A mask of no size hides its branch.
    mask->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    EXPECT_TRUE(CaptureQuads().empty());
}

} // namespace
} // namespace voralind::testing
