// Completing a traced pattern: a stamp spot moves straight on, a line is drawn along its
// whole curve (black in a relief template, the brush colour in a colour one) and then
// loads the next, a fillable outline is drawn and flood-filled in its palette colour
// from one seed per symmetry segment, sixty degrees apart for six.
#include "data/ColorItemSO.h"
#include "surface/PatternWorker.h"
#include "tests/surface/PaintTableTest.h"

namespace voralind::testing {
namespace {

class PatternWorkerTest : public PaintTableTest {
protected:
    void SetUp() override
    {
        PaintTableTest::SetUp();
        game = GetEngine().CreateObject("Tracing game")->AddComponent<FakePatternGame>();
        table.painter->SetPatternGame(game);
        palette.SetColorsList({{0.2f, 0.3f, 0.8f, 1.0f}, {0.9f, 0.4f, 0.1f, 1.0f}});
        holder = GetEngine().CreateObject("Template")->AddComponent<PatternHolder>();
        holder->SetColorPallette(&palette);
        worker = std::make_unique<PatternWorker>(table.painter, game, game);
    }

    // Runs the completion until the tracing game hears back (or 600 frames pass).
    int Complete(const Pattern& pattern, Color color)
    {
        game->StartRoutine(worker->CompletePattern(holder, pattern, color));
        int frames = 0;
        while (game->journal.empty() && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
    Pattern PatternOf(SceneObject* line, PatternType type, ColorEnum color)
    {
        Pattern p(line->GetComponent<PathCreator>(), table.brush.get(), color);
        p.SetPatternType(type);
        return p;
    }
    Color32 TexelAt(Vector3 point)
    {
        const RaycastHit hit = table.HitAt({point.x - WorkshopLayout::PlatePosition.x,
                                            point.z - WorkshopLayout::PlatePosition.z});
        return Target().GetPixel32(int(hit.textureCoord.x * 2048.0f), int(hit.textureCoord.y * 2048.0f));
    }

    FakePatternGame* game = nullptr;
    ColorItemSO palette;
    PatternHolder* holder = nullptr;
    std::unique_ptr<PatternWorker> worker;
};

TEST_F(PatternWorkerTest, AStampPatternMovesOnWithoutDrawing)
{
    StartPainter(TextureType::MainTex, 6);
    SceneObject* spot = MakeLine({{0.05f, 0.2f}, {0.06f, 0.21f}, {0.05f, 0.22f}}, true);
    const uint64_t version = Target().Version();
    EXPECT_EQ(Complete(PatternOf(spot, PatternType::Stamp, ColorEnum::FIRST), {1, 0, 0, 1}), 0);
    EXPECT_EQ(game->journal, std::vector<std::string>{"LoadNext"});
    EXPECT_EQ(Target().Version(), version);
}

TEST_F(PatternWorkerTest, ALineIsDrawnAlongItsWholeCurveAtOneUnitPerSecondThenLoadsTheNext)
{
    holder->SetTextureType(TextureType::MainTex);
    StartPainter(TextureType::MainTex, 6);
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.0f, 0.22f}, {0.1f, 0.2f}});
    const auto path = line->GetComponent<PathCreator>()->Path();
    const int frames = Complete(PatternOf(line, PatternType::Normal, ColorEnum::FIRST), {0.1f, 0.6f, 0.2f, 1.0f});
    EXPECT_EQ(game->journal, std::vector<std::string>{"LoadNext"});
    EXPECT_NEAR(float(frames), path->Length() * 60.0f, 2.0f);
    // In the colour passed in, all along the curve.
    for (float d = 0.01f; d < path->Length() - 0.01f; d += 0.03f) {
        EXPECT_EQ(TexelAt(path->GetPointAtDistance(d)), Color32::FromColor({0.1f, 0.6f, 0.2f, 1.0f})) << d;
    }
}

TEST_F(PatternWorkerTest, InAReliefTemplateTheLineIsCutInBlack)
{
    holder->SetTextureType(TextureType::Normal);
    StartPainter(TextureType::Normal, 6, table.knife.get());
    SceneObject* line = MakeLine({{-0.1f, 0.2f}, {0.1f, 0.2f}});
    Complete(PatternOf(line, PatternType::Normal, ColorEnum::FIRST), {0.1f, 0.6f, 0.2f, 1.0f});
    const auto path = line->GetComponent<PathCreator>()->Path();
    EXPECT_EQ(TexelAt(path->GetPointAtDistance(path->Length() / 2.0f)), (Color32{0, 0, 0, 255}));
}

TEST_F(PatternWorkerTest, SixSegmentsGiveSixSeedsSixtyDegreesApart)
{
    const Vector3 centre = PlatePoint({0.06f, 0.25f});
    const std::vector<PixelPoint> seeds = PatternWorker::FillSeeds(centre, *table.plate, 6, 512, 512);
    ASSERT_EQ(seeds.size(), 6u);
    const Vector2 first = Vector2(float(seeds[0].x), float(seeds[0].y)) - Vector2(256.0f);
    for (size_t k = 0; k < 6; ++k) {
        const Vector2 s = Vector2(float(seeds[k].x), float(seeds[k].y)) - Vector2(256.0f);
        EXPECT_NEAR(glm::length(s), glm::length(first), 2.0f);
        const float degrees = std::remainder((std::atan2(first.y, first.x) - std::atan2(s.y, s.x)) * Mathf::Rad2Deg,
                                             360.0f);
        EXPECT_NEAR(degrees, std::remainder(60.0f * float(k), 360.0f), 1.5f) << "seed " << k;
    }
    // The first seed is near the pattern's own centre (a little outwards: its radius
    // about the plate is measured in 3D from the plate's pivot, below its face).
    const RaycastHit own = table.HitAt({0.06f, 0.25f});
    EXPECT_NEAR(float(seeds[0].x), own.textureCoord.x * 512.0f, 6.0f);
    EXPECT_NEAR(float(seeds[0].y), own.textureCoord.y * 512.0f, 6.0f);
}

TEST_F(PatternWorkerTest, SeedsThatMissThePlateAreLeftOut)
{
    const Vector3 far = WorkshopLayout::PlatePosition + Vector3(0.0f, 0.0f, 0.9f);
    EXPECT_TRUE(PatternWorker::FillSeeds(far, *table.plate, 6, 512, 512).empty());
}

TEST_F(PatternWorkerTest, AFillableOutlineIsDrawnThenFilledInItsPaletteColour)
{
    holder->SetTextureType(TextureType::MainTex);
    StartPainter(TextureType::MainTex, 6);
    // A closed outline around (0, 0.25), about 0.09 across.
    SceneObject* outline = MakeLine({{0.045f, 0.25f}, {0.0f, 0.295f}, {-0.045f, 0.25f}, {0.0f, 0.205f}}, true);
    const Color line{0.1f, 0.1f, 0.1f, 1.0f};
    const int frames = Complete(PatternOf(outline, PatternType::Fillable, ColorEnum::SECOND), line);
    ASSERT_EQ(game->journal, std::vector<std::string>{"AfterFillComplete"});
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(table.painter->updateEnabled); // the tracing game switches it back on
    const Color32 fill = Color32::FromColor(palette.ColorsList()[1]);
    // Inside this outline and inside its symmetric copies; outside them nothing.
    const Vector3 centre = PlatePoint({0.0f, 0.25f});
    EXPECT_EQ(TexelAt(centre), fill);
    const Vector3 c = WorkshopLayout::PlatePosition;
    for (int k = 1; k < 6; ++k) {
        const float a = (90.0f + 60.0f * float(k)) * Mathf::Deg2Rad;
        const Vector3 copy = c + Vector3(0.25f * std::cos(a), 0.0f, 0.25f * std::sin(a));
        EXPECT_EQ(TexelAt(copy), fill) << "segment " << k;
    }
    EXPECT_EQ(TexelAt(PlatePoint({0.0f, 0.0f})), Color32::FromColor(PaintTable::FillColor));
    // The plate shows the paint surface again.
    EXPECT_EQ(table.plate->GetComponent<Renderer>()->Material()->MainTexture(), table.surface->TargetTex());
}

TEST_F(PatternWorkerTest, AFillWithoutAPaletteColourStillHandsBack)
{
    holder->SetTextureType(TextureType::MainTex);
    StartPainter(TextureType::MainTex, 6);
    SceneObject* outline = MakeLine({{0.045f, 0.25f}, {0.0f, 0.295f}, {-0.045f, 0.25f}, {0.0f, 0.205f}}, true);
    Complete(PatternOf(outline, PatternType::Fillable, ColorEnum::THIRD), {0, 0, 0, 1});
    EXPECT_EQ(game->journal, std::vector<std::string>{"AfterFillComplete"});
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "no palette colour 2"));
}

} // namespace
} // namespace voralind::testing
