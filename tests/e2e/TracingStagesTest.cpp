// Cutting and painting a real plate design by touch, as the autoplay bot plays them:
// every relief line traced with the knife, every colour line with the brush, every
// stamp tapped; both stages end by themselves with a good score.
#include "crafting/StoveDoor.h"
#include "data/ColorItemSO.h"
#include "platform/physics/Physics.h"
#include "surface/PaintingObject.h"
#include "tests/support/TracingWorkshop.h"

#include <algorithm>
#include <cstdlib>

namespace voralind::testing {
namespace {

class TracingStagesTest : public TracingWorkshop {
protected:
    // The colour texel of the plate under (x, z) from its centre.
    Color32 ColourAt(Vector2 offset)
    {
        // Where the plate is now: once painted it is on its way into the stove.
        const Vector3 plate = FindObjectByName("Plate")->GetTransform().Position();
        const Vector3 above = plate + Vector3(offset.x, 5.0f, offset.y);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(Ray(above, Vector3(0.0f, -1.0f, 0.0f)), hit, 10.0f,
                                     LayerMask::Bit(LayerMask::Tarelkas)));
        const RenderTexturePtr& tex = FindObjectByName("Plate")->GetComponent<PaintingObject>()->MainTex();
        return tex->GetPixel32(int(hit.textureCoord.x * float(tex->Width())),
                               int(hit.textureCoord.y * float(tex->Height())));
    }
    // Within a few steps of 255 per channel (a brush's soft edge may lie over the point).
    static bool IsNear(Color32 texel, Color expected, int tolerance = 6)
    {
        const Color32 e = Color32::FromColor(expected);
        return std::abs(int(texel.r) - int(e.r)) <= tolerance && std::abs(int(texel.g) - int(e.g)) <= tolerance &&
               std::abs(int(texel.b) - int(e.b)) <= tolerance;
    }
    // The texels along a line of offsets, every 0.002.
    std::vector<Color32> Samples(Vector2 from, Vector2 to)
    {
        std::vector<Color32> texels;
        const int steps = int(glm::length(to - from) / 0.002f);
        for (int i = 0; i <= steps; ++i) {
            texels.push_back(ColourAt(glm::mix(from, to, float(i) / float(std::max(steps, 1)))));
        }
        return texels;
    }
    static int Count(const std::vector<Color32>& texels, Color colour)
    {
        return int(std::count_if(texels.begin(), texels.end(),
                                 [&](Color32 t) { return t.a == 255 && IsNear(t, colour); }));
    }
};

TEST_F(TracingStagesTest, APlateDesignIsCutAndPaintedByStrokesAlongItsLines)
{
    const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::CUTTING, 30.0f));
    ASSERT_NE(TracingGame()->PatternHolder(), nullptr);
    EXPECT_TRUE(bot->PlayTracingStage(120.0f));
    ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    const float cuttingStars = Manager().Params()->Stars();
    EXPECT_GE(cuttingStars, 2.5f);
    EXPECT_EQ(StageEvents("Cutting"), 1);

    EXPECT_TRUE(bot->PlayTracingStage(120.0f));
    EXPECT_EQ(StageEvents("Painting"), 1);
    // Every line of Main_00 in its own palette colour, chosen on the colour strip: the
    // band round the rim (first), the petal's outline and its fill (second), the flower
    // stamp on its spot (third).
    const ColorItemSO* palette = DataAssets::Get<ColorItemSO>("Palette_default");
    ASSERT_NE(palette, nullptr);
    const std::vector<Color>& colours = palette->ColorsList();
    // The stroke's ray comes from above the plate's centre, so on the bowl the paint lies
    // a little farther out than the line: look along the radius out from the line.
    const auto band = Samples({0.0f, 0.40f}, {0.0f, 0.47f});
    EXPECT_GT(Count(band, colours[0]), 0) << "the band";
    EXPECT_EQ(Count(band, colours[1]) + Count(band, colours[2]), 0) << "the band";
    const auto outline = Samples({0.0f, 0.25f}, {0.0f, 0.30f});
    EXPECT_GT(Count(outline, colours[1]), 0) << "the petal's outline";
    EXPECT_EQ(Count(outline, colours[0]) + Count(outline, colours[2]), 0) << "the petal's outline";

    EXPECT_EQ(ColourAt({0.0f, 0.21f}), Color32::FromColor(colours[1])) << "the petal's fill";
    int opaque = 0;
    int inItsColour = 0;
    for (float dx = -0.02f; dx <= 0.02f; dx += 0.004f) {
        for (float dz = -0.02f; dz <= 0.02f; dz += 0.004f) {
            const Color32 c = ColourAt({0.06f + dx, 0.145f + dz});
            opaque += c.a == 255 ? 1 : 0;
            inItsColour += c.a == 255 && IsNear(c, colours[2]) ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 10) << "the flower's petals around its spot";
    EXPECT_GT(inItsColour, opaque / 2) << "the flower in the third colour";
    EXPECT_GE(Manager().Params()->Stars(), 2.5f);
}

TEST_F(TracingStagesTest, AWavyRimmedDesignIsPlayedThroughEveryStageByTouch)
{
    const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_01");
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::PAINT, 240.0f));
    EXPECT_EQ(StageEvents("Shaping"), 1);
    EXPECT_GE(Manager().Params()->Stars(), 2.5f);
    EXPECT_TRUE(bot->PlayUntil(GameStateEnum::BAKE, 240.0f));
    EXPECT_EQ(Stage(), GameStateEnum::BAKE);
    EXPECT_EQ(StageEvents("Painting"), 1);
    EXPECT_GE(Manager().Params()->Stars(), 2.5f);
    // The bot holds the heat in the green band: the stove gives 3 stars and the mean stays high.
    const float before = Manager().Params()->Stars();
    EXPECT_TRUE(bot->PlayBaking(60.0f));
    EXPECT_EQ(StageEvents("Baking"), 1);
    const StoveDoor* stove = FindObjectOfType<StoveDoor>(true);
    ASSERT_NE(stove, nullptr);
    EXPECT_GT(stove->Score(), 0.7f) << "most of the bake inside the band";
    EXPECT_EQ(stove->Stars(), 3.0f);
    EXPECT_FLOAT_EQ(Manager().Params()->Stars(), (before + 3.0f) * 0.5f);
    EXPECT_NE(Stage(), GameStateEnum::BAKE);
}

} // namespace
} // namespace voralind::testing
