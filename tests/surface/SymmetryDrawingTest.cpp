// Symmetric stamping: one stamp per segment at the segment angle, each turned a further
// segment angle, stamps spaced along the piece from the previous point, the stamp
// turning with the finger, and the clamp that shifts stamps inwards at u = 0 and v = 1
// and cuts them off at u = 1 and v = 0.
#include "surface/DrawingOnPlate.h"
#include "surface/RenderTextureUtils.h"
#include "surface/StampPainterGod.h"
#include "surface/SymmetryDrawing.h"
#include "tests/surface/PaintTableTest.h"

namespace voralind::testing {
namespace {

struct StampCall {
    int left;
    int top;
    float rotation;
    float size;
    Color tint;
};

class RecordingPainter : public IPainterGod {
public:
    explicit RecordingPainter(std::vector<StampCall>& calls) : _calls(calls) {}
    void PaintSourceToDest(const Texture&, RenderTexture&, int left, int top, Material& color, float rotation,
                           float size) override
    {
        _calls.push_back({left, top, rotation, size, color.GetColor("_Color")});
    }

private:
    std::vector<StampCall>& _calls;
};

// A calculator that puts its one stamp at a chosen texture coordinate.
class FixedSpot : public IDrawingCalculating {
public:
    FixedSpot(Vector2 uv, Collider* collider) : _uv(uv), _collider(collider) {}
    void CalculatePrerequisites(const RaycastHit& hit, Vector3, SceneObject&) override { _location = hit.point; }
    std::pair<RaycastHit, bool> IsDrawingPossible(const Ray&, float, SceneObject&, int, int) override
    {
        RaycastHit hit;
        hit.textureCoord = _uv;
        hit.collider = _collider;
        return {hit, true};
    }
    std::tuple<int, Vector3, float> GetValues() const override { return {1, _location, 0.0f}; }

private:
    Vector2 _uv;
    Collider* _collider;
    Vector3 _location{0.0f};
};

class SymmetryDrawingTest : public PaintTableTest {
protected:
    std::vector<StampCall> calls;
    RenderTexturePtr target = RenderTextureUtils::CreateRenderTexture(2048, 2048, PaintTable::FillColor);
    Material material{"Brush"};

    SymmetryDrawing Recording()
    {
        return SymmetryDrawing(std::make_unique<DrawingOnPlate>(), std::make_unique<RecordingPainter>(calls));
    }
    // The texture coordinate a stamp was centred on.
    static Vector2 CentreUv(const StampCall& c, float size)
    {
        return {(float(c.left) + size / 2.0f) / 2048.0f, (float(c.top) - size / 2.0f) / 2048.0f};
    }
};

TEST_F(SymmetryDrawingTest, SixSegmentsMakeSixStampsSixtyDegreesApartEachTurnedAFurtherSixty)
{
    SymmetryDrawing drawing = Recording();
    const Vector3 point = PlatePoint({0.1f, 0.2f});
    const Vector3 next = drawing.DrawFromRay(PaintTable::RayTo(point), Vector3(0.0f), *table.plate, 60.0f, 6,
                                             target.get(), material, {1, 0, 0, 1}, table.brushTexture.get(),
                                             Vector3(1.0f, 0.0f, 0.0f), 60.0f);
    EXPECT_NEAR(glm::length(next - point), 0.0f, 1e-4f);
    ASSERT_EQ(calls.size(), 6u);
    const Vector2 first = CentreUv(calls[0], 60.0f) - Vector2(0.5f);
    for (size_t k = 0; k < 6; ++k) {
        // Movement along +x: the stamp's base rotation is 0 − 135.
        EXPECT_FLOAT_EQ(calls[k].rotation, -135.0f - 60.0f * float(k));
        EXPECT_EQ(calls[k].tint, (Color{1, 0, 0, 1}));
        const Vector2 c = CentreUv(calls[k], 60.0f) - Vector2(0.5f);
        EXPECT_NEAR(glm::length(c), glm::length(first), 0.004f);
        // Texture coordinates run polar around the plate's centre, turned the other way.
        const float turned = std::atan2(first.y, first.x) - std::atan2(c.y, c.x);
        const float degrees = std::remainder(turned * Mathf::Rad2Deg, 360.0f);
        EXPECT_NEAR(degrees, std::remainder(60.0f * float(k), 360.0f), 1.0f) << "segment " << k;
    }
}

TEST_F(SymmetryDrawingTest, StampsRunFromThisFramesPointBackTowardsThePreviousOne)
{
    SymmetryDrawing drawing = Recording();
    DrawingOnPlate::spacing = 0.005f;
    const Vector3 previous = PlatePoint({0.08f, 0.2f});
    const Vector3 point = PlatePoint({0.1f, 0.2f}); // 0.02 further: 4 steps of spacing + 1
    drawing.DrawFromRay(PaintTable::RayTo(point), previous, *table.plate, 90.0f, 4, target.get(), material,
                        {1, 0, 0, 1}, table.brushTexture.get(), Vector3(1.0f, 0.0f, 0.0f), 60.0f);
    const int count = int(std::floor(glm::length(point - previous) / 0.005f)) + 1;
    ASSERT_EQ(calls.size(), size_t(count) * 4);
    // Segment 0 of step 0 sits at this frame's point (some texels outwards: the radius about
    // the centre is measured in 3D from the plate's pivot, 0.06 below its face); the last
    // step lies nearest the previous point.
    const RaycastHit here = table.HitAt({0.1f, 0.2f});
    const Vector2 c0 = CentreUv(calls[0], 60.0f);
    EXPECT_NEAR(c0.x, here.textureCoord.x, 16.0f / 2048.0f);
    EXPECT_NEAR(c0.y, here.textureCoord.y, 16.0f / 2048.0f);
    const Vector2 last = CentreUv(calls[size_t(count - 1) * 4], 60.0f);
    EXPECT_LT(last.x, c0.x);
}

TEST_F(SymmetryDrawingTest, NothingIsDrawnWhenTheRayMissesThePlate)
{
    SymmetryDrawing drawing = Recording();
    const Vector3 previous(0.3f, 0.9f, -0.7f);
    const Ray away(Vector3(5.0f, 5.0f, 5.0f), Vector3(0.0f, 1.0f, 0.0f));
    const Vector3 next = drawing.DrawFromRay(away, previous, *table.plate, 60.0f, 6, target.get(), material,
                                             {1, 0, 0, 1}, table.brushTexture.get(), Vector3(1, 0, 0), 60.0f);
    EXPECT_EQ(next, previous);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Chip::on_plate);
}

TEST_F(SymmetryDrawingTest, AStrokeBelowTheCentreIsRefusedInEverySegment)
{
    SymmetryDrawing drawing = Recording();
    drawing.DrawFromRay(PaintTable::RayTo(PlatePoint({0.1f, -0.2f})), Vector3(0.0f), *table.plate, 60.0f, 6,
                        target.get(), material, {1, 0, 0, 1}, table.brushTexture.get(), Vector3(1, 0, 0), 60.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Chip::on_plate);
    EXPECT_FALSE(Chip::on_segment);
}

TEST_F(SymmetryDrawingTest, TheStampTurnsWithTheFingersDirection)
{
    const struct {
        Vector3 movement;
        float rotation;
    } cases[] = {
        {{1, 0, 0}, -135.0f},   // right: A = 0
        {{0, 1, 0}, -45.0f},    // up: A = 90
        {{0, -1, 0}, -45.0f},   // down: also 90, not past it
        {{-1, 0, 0}, 45.0f},    // left: 180 from +x, past 90: 360 − 180
        {{-1, 1, 0}, 90.0f},    // up-left: 135 → 225
        {{0, 0, 0}, -135.0f},   // standing still: A = 0
    };
    for (const auto& c : cases) {
        calls.clear();
        SymmetryDrawing drawing = Recording();
        drawing.DrawFromRay(PaintTable::RayTo(PlatePoint({0.1f, 0.2f})), Vector3(0.0f), *table.plate, 60.0f, 1,
                            target.get(), material, {1, 0, 0, 1}, table.brushTexture.get(), c.movement, 60.0f);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FLOAT_EQ(calls[0].rotation, c.rotation) << c.movement.x << ", " << c.movement.y;
    }
}

TEST_F(SymmetryDrawingTest, EdgesShiftStampsInAtUZeroAndVOneAndCutThemOffAtUOneAndVZero)
{
    const int size = 256;
    const float brush = 60.0f;
    const Collider* plateCollider = table.plate->GetComponent<MeshCollider>();
    const struct {
        Vector2 uv;
        int left;
        int top;
        Vector2Int opaque; // a texel the brush's centre covers
        Vector2Int clear;  // a texel just outside the drawn square
    } cases[] = {
        {{0.01f, 0.5f}, 0, 158, {30, 128}, {61, 128}},     // shifted right: centre at 30, not 2.56
        {{0.5f, 0.99f}, 98, 256, {128, 226}, {128, 195}},  // shifted down: rows 196..255
        {{0.99f, 0.5f}, 223, 158, {253, 128}, {221, 128}}, // cut off: columns 223..255 drawn
        {{0.5f, 0.01f}, 98, 32, {128, 2}, {128, 33}},      // cut off: rows 0..31 drawn
    };
    for (const auto& c : cases) {
        auto surface = RenderTextureUtils::CreateRenderTexture(size, size, {1, 1, 1, 0});
        std::vector<StampCall> seen;
        // The real stamp behind a recorder, to see both the corner and the texels.
        struct Both : IPainterGod {
            std::vector<StampCall>* seen;
            StampPainterGod real;
            void PaintSourceToDest(const Texture& b, RenderTexture& d, int l, int t, Material& m, float r,
                                   float s) override
            {
                seen->push_back({l, t, r, s, m.GetColor("_Color")});
                real.PaintSourceToDest(b, d, l, t, m, r, s);
            }
        };
        auto painter = std::make_unique<Both>();
        painter->seen = &seen;
        SymmetryDrawing drawing(std::make_unique<FixedSpot>(c.uv, const_cast<Collider*>(plateCollider)),
                                std::move(painter));
        drawing.DrawFromRay(PaintTable::RayTo(PlatePoint({0.1f, 0.2f})), Vector3(0.0f), *table.plate, 360.0f, 1,
                            surface.get(), material, {0, 0, 1, 1}, table.brushTexture.get(), Vector3(1, 0, 0),
                            brush);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].left, c.left) << c.uv.x << ", " << c.uv.y;
        EXPECT_EQ(seen[0].top, c.top) << c.uv.x << ", " << c.uv.y;
        EXPECT_GT(surface->GetPixel32(c.opaque.x, c.opaque.y).a, 250) << c.uv.x << ", " << c.uv.y;
        EXPECT_EQ(surface->GetPixel32(c.clear.x, c.clear.y), Color32::FromColor({1, 1, 1, 0}))
            << c.uv.x << ", " << c.uv.y;
    }
}

TEST(SymmetryDrawingAngles, Angle360MirrorsAnglesPastNinetyFromRight)
{
    const Vector3 x(1, 0, 0);
    EXPECT_FLOAT_EQ(SymmetryDrawing::Angle360(x, {0, 1, 0}, x), 90.0f);
    EXPECT_FLOAT_EQ(SymmetryDrawing::Angle360(x, {-1, -1, 0}, x), 225.0f);
    EXPECT_NEAR(SymmetryDrawing::GetAngle({0, 1}, {100, 0}), Mathf::PI / 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(SymmetryDrawing::GetAngle({0, 0}, {100, 0}), 0.0f);
}

} // namespace
} // namespace voralind::testing
