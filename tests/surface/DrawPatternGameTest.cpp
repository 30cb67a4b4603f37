// The tracing game: markers at the pattern's points, popping them in any order, the
// automatic completion after the last pop, stamps snapping to their spot, undo, the
// done controls blocked while a pattern completes, rising pop pitches, the hint.
//
// Ideas for future tests: a fillable outline hands back through AfterFillComplete; the
// stamp preview faces the camera.
#include "platform/ui/Button.h"
#include "surface/Hint.h"
#include "data/ColorItemSO.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/surface/DrawPatternGameTest.h"

namespace voralind::testing {
namespace {

// An arch symmetrical about x = 0, given as x and z offsets from the plate centre. As an open line
// it yields four points, 0 to 3, which is why the tests below pop the indices 0 to 3.
const std::vector<Vector2> FourAnchors{{-0.12f, 0.18f}, {-0.04f, 0.24f}, {0.04f, 0.24f}, {0.12f, 0.18f}};

// Reads back what has been painted into the normal texture under a world point. The point must lie
// over the plate, because the hit's texture coordinate is scaled to the 2048-texel texture without
// a range check: a coordinate of 0.5 reads texel 1024.
Color32 HeightAt(PaintTable& table, Vector3 point)
{
    // HitAt takes an offset from the plate centre, so the plate's position is subtracted; the
    // point's height is dropped.
    const RaycastHit hit = table.HitAt({point.x - WorkshopLayout::PlatePosition.x,
                                        point.z - WorkshopLayout::PlatePosition.z});
    return table.surface->NormalTex()->GetPixel32(int(hit.textureCoord.x * 2048.0f),
                                                   int(hit.textureCoord.y * 2048.0f));
}

TEST_F(DrawPatternGameTest, FourAnchorsGiveFourMarkersOnTheLine)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    SceneObject* line = AddPattern(FourAnchors, table.knife.get());
    // The second pattern shows the difference between the two totals: only the current pattern has
    // markers (4), while SpheresTotal covers the whole template (4 + 4 = 8).
    AddPattern(FourAnchors, table.knife.get());
    game->SetPatternHolder(holder);
    ASSERT_EQ(game->PatternPoints().size(), 4u);
    EXPECT_EQ(LiveMarkers(), 4);
    EXPECT_EQ(game->SpheresTotal(), 8);
    // The open curve's end markers sit 0.03 inside its ends, on the line.
    const auto path = line->GetComponent<PathCreator>()->Path();
    EXPECT_NEAR(glm::length(game->WorldPoint(0) - path->GetPointAtDistance(0.03f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(game->WorldPoint(3) - path->GetPointAtDistance(path->Length() - 0.03f)), 0.0f, 1e-4f);
    // The map's key is the point's index, so marker k must stand on WorldPoint(k); a mix-up of the
    // order would fail here.
    for (const auto& [k, marker] : game->Spheres()) {
        EXPECT_TRUE(marker.Get()->CompareTag(HighlightSphere::Tag));
        EXPECT_NEAR(glm::length(marker.Get()->GetTransform().Position() - game->WorldPoint(k)), 0.0f, 1e-5f);
    }
}

TEST_F(DrawPatternGameTest, MarkersPopInAnyOrderAndTheLastCompletesTheCurveInBlackAfterAPause)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    SceneObject* line = AddPattern(FourAnchors, table.knife.get());
    // Completion has to lead somewhere: the four live markers expected at the end belong to this
    // second pattern.
    AddPattern(FourAnchors, table.knife.get());
    game->SetPatternHolder(holder);
    const auto path = line->GetComponent<PathCreator>()->Path();
    // Halfway along the curve. Pop only marks points and paints nothing, so black at this place
    // can come only from the automatic completion.
    const Vector3 middle = path->GetPointAtDistance(path->Length() / 2.0f);
    // Points 2, 0 and 3 go first, leaving 1, an inner point, as the last. CanLoad must stay true
    // until that one is popped.
    for (int k : {2, 0, 3}) {
        Pop(k);
        EXPECT_TRUE(game->CanLoad());
    }
    Step();
    EXPECT_EQ(LiveMarkers(), 1);
    EXPECT_EQ(game->SpheresCount(), 3);
    Pop(1);
    // Checked without a frame in between: the last pop itself must clear CanLoad, not a later
    // update.
    EXPECT_FALSE(game->CanLoad());
    EXPECT_EQ(game->SpheresCount(), 4);
    // Nothing is drawn during the 0.3 s pause.
    Game().StepSeconds(0.28f);
    // 0.28 s is just short of the pause, so the middle must not be black yet.
    EXPECT_NE(HeightAt(table, middle), (Color32{0, 0, 0, 255}));
    // Waits for CurrentIndex to pass 0, for at most 900 frames. The assertion ends the test if the
    // pattern is never left, since the checks below would then mean nothing.
    ASSERT_TRUE(StepUntilPatternLeft(0));
    EXPECT_EQ(HeightAt(table, middle), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(game->CanLoad());
    EXPECT_FALSE(line->ActiveSelf());
    EXPECT_EQ(LiveMarkers(), 4); // the next pattern's
}

TEST_F(DrawPatternGameTest, APointFartherThanTheRadiusIsNotPassed)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    AddPattern(FourAnchors, table.knife.get());
    game->SetPatternHolder(holder);
    // The two offsets lie on either side of the 0.025 radius: 0.026 misses and 0.02 passes.
    game->MarkPassedSphere(game->WorldPoint(1) + Vector3(0.026f, 0.0f, 0.0f), 0.025f);
    EXPECT_TRUE(game->PassedPoints().empty());
    game->MarkPassedSphere(game->WorldPoint(1) + Vector3(0.02f, 0.0f, 0.0f), 0.025f);
    EXPECT_EQ(game->PassedPoints(), std::vector<int32_t>{1});
}

TEST_F(DrawPatternGameTest, AStampSnapsToItsSpotWithinPointThreeAndPassesThere)
{
    StartPainter(TextureType::MainTex, 6, table.stamp.get());
    AddPattern({{0.05f, 0.20f}, {0.07f, 0.22f}, {0.05f, 0.24f}, {0.03f, 0.22f}}, table.stamp.get(),
               PatternType::Stamp, true);
    AddPattern(FourAnchors, table.brush.get());
    game->SetPatternHolder(holder);
    // A stamp pattern has a single point however many anchors its outline has.
    ASSERT_EQ(game->PatternPoints().size(), 1u);
    EXPECT_EQ(game->SpheresTotal(), 4 + 4); // the stamp's anchors count towards the bar
    const Vector3 spot = game->WorldPoint(0);
    ASSERT_NE(game->StampPreviewImage(), nullptr);
    EXPECT_NEAR(glm::length(game->StampPreviewImage()->GetTransform().Position() - spot), 0.0f, 1e-5f);

    struct Case {
        Vector3 offset;
        bool snaps;
    };
    // The distance is measured straight, not per axis. (0.2, 0.1) is about 0.224 away and snaps;
    // (0.25, 0.25) is about 0.354 away and does not, although each offset alone is below 0.3.
    for (const Case& c : {Case{{0.2f, 0.0f, 0.1f}, true}, Case{{0.0f, 0.0f, 0.29f}, true},
                          Case{{0.31f, 0.0f, 0.0f}, false}, Case{{0.25f, 0.0f, 0.25f}, false}}) {
        const Vector3 tapped = spot + c.offset;
        const Vector3 snapped = game->GetPoint(tapped);
        // Exact comparison is intended: GetPoint returns either the spot itself or the tapped
        // point unchanged, never something in between.
        EXPECT_EQ(snapped == spot, c.snaps) << c.offset.x << " " << c.offset.z;
        EXPECT_EQ(snapped == tapped, !c.snaps);
    }
    // Far away nothing passes; on the spot it passes at once.
    game->MarkPassedSphere(game->GetPoint(spot + Vector3(0.31f, 0.0f, 0.0f)), 0.07f);
    EXPECT_EQ(game->SpheresCount(), 0);
    // The tap is about 0.224 from the spot, well beyond the 0.07 pass radius, so it passes only
    // because GetPoint has moved it onto the spot first.
    game->MarkPassedSphere(game->GetPoint(spot + Vector3(0.2f, 0.0f, 0.1f)), 0.07f);
    EXPECT_EQ(game->SpheresCount(), 1);
    // The only point is also the last one, so a single pass already starts the completion and
    // blocks loading.
    EXPECT_FALSE(game->CanLoad());
}

TEST_F(DrawPatternGameTest, AStampsPictureShowsItsPaletteColourOnAColourTemplateOnly)
{
    ColorItemSO palette;
    // The second colour has alpha 0.5 while the picture is expected at alpha 1, so the picture
    // must take the palette's red, green and blue but stay opaque.
    palette.SetColorsList({{1, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 0.5f}});
    holder->SetColorPallette(&palette);
    StartPainter(TextureType::MainTex, 6, table.stamp.get());
    SceneObject* spot = MakeLine({{0.05f, 0.20f}, {0.07f, 0.22f}, {0.05f, 0.24f}, {0.03f, 0.22f}}, true);
    // Built by hand because AddPattern always uses ColorEnum::FIRST, and this test needs the
    // second palette entry.
    Pattern pattern(spot->GetComponent<PathCreator>(), table.stamp.get(), ColorEnum::SECOND);
    pattern.SetPatternType(PatternType::Stamp);
    holder->AddPattern(pattern);
    struct Case {
        TextureType type;
        Color shown;
    };
    for (const Case& c : {Case{TextureType::MainTex, {0.2f, 0.4f, 0.6f, 1.0f}}, Case{TextureType::Normal, Color::White()}}) {
        holder->SetTextureType(c.type);
        // The holder is handed over again after its texture type changes, so the picture is
        // checked against the new type in both cases.
        game->SetPatternHolder(holder);
        ASSERT_NE(game->StampPreviewImage(), nullptr);
        EXPECT_EQ(game->StampPreviewImage()->GetComponent<SpriteRenderer>()->Color(), c.shown) << int(c.type);
    }
}

TEST_F(DrawPatternGameTest, UndoAfterTwoOfFivePointsBringsAllFiveBackAndLowersTheCountByTwo)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    AddPattern({{-0.1f, 0.15f}, {-0.05f, 0.2f}, {0.0f, 0.22f}, {0.05f, 0.2f}, {0.1f, 0.15f}}, table.knife.get());
    game->SetPatternHolder(holder);
    Pop(4);
    Pop(1);
    Step();
    ASSERT_EQ(LiveMarkers(), 3);
    ASSERT_EQ(game->SpheresCount(), 2);
    game->OnUndoClick();
    // The pops painted nothing and took no snapshot, so there is no drawing to bring back. The
    // progress must be reset all the same, as the checks below show.
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No previous drawing"));
    EXPECT_EQ(LiveMarkers(), 5);
    EXPECT_EQ(game->SpheresCount(), 0);
    EXPECT_EQ(game->SpheresInCurrentPattern(), 0);
    EXPECT_TRUE(game->PassedPoints().empty());
    EXPECT_FLOAT_EQ(game->DestroyCount(), 0.0f);
}

TEST_F(DrawPatternGameTest, DoneControlsAreBlockedFromTheLastPopUntilTheNextPattern)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    auto* cutting = GetEngine().CreateObject("Done cutting")->AddComponent<Button>();
    auto* painting = GetEngine().CreateObject("Done painting")->AddComponent<Button>();
    game->SetDoneButtons(cutting, painting);
    AddPattern(FourAnchors, table.knife.get());
    AddPattern(FourAnchors, table.knife.get());
    game->SetPatternHolder(holder);
    for (int k = 0; k < 4; ++k) {
        Pop(k);
    }
    // No frame has run since the last pop, so the pop itself must disable both buttons.
    EXPECT_FALSE(cutting->Interactable());
    EXPECT_FALSE(painting->Interactable());
    // Ending the stage and undo are ignored meanwhile.
    game->NextState();
    game->OnUndoClick();
    // An accepted NextState would have moved the index on, and an accepted undo would have taken
    // the count back to 0.
    EXPECT_EQ(game->CurrentIndex(), 0);
    EXPECT_EQ(game->SpheresCount(), 4);
    ASSERT_TRUE(StepUntilPatternLeft(0));
    EXPECT_TRUE(cutting->Interactable());
    EXPECT_TRUE(painting->Interactable());
}

TEST_F(DrawPatternGameTest, PopPitchesRiseByPointFifteenAndStartAgainOnUndoAfterAPatternAndAtTheEnd)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    const std::vector<Vector2> seven{{-0.15f, 0.12f}, {-0.1f, 0.17f}, {-0.05f, 0.2f}, {0.0f, 0.21f},
                                     {0.05f, 0.2f},   {0.1f, 0.17f},  {0.15f, 0.12f}};
    AddPattern(seven, table.knife.get());
    AddPattern(seven, table.knife.get());
    game->SetPatternHolder(holder);
    AudioSource* channel = sound->ShortChannel();
    // Pop number k, counted from 0, plays at 1 + 0.15 × k, so the sixth gives 1 + 0.75 = 1.75.
    const float expected[] = {1.0f, 1.15f, 1.3f, 1.45f, 1.6f, 1.75f};
    // Only six of the seven points are popped: the seventh would start the completion, during
    // which undo is ignored.
    for (int k = 0; k < 6; ++k) {
        Pop(k);
        EXPECT_NEAR(channel->Pitch(), expected[k], 1e-5f) << "pop " << k;
    }
    game->Undo();
    Pop(3);
    EXPECT_NEAR(channel->Pitch(), 1.0f, 1e-5f);
    // The undo reopened all seven points and 3 has been popped since, so these six finish the
    // pattern.
    for (int k : {0, 1, 2, 4, 5, 6}) {
        Pop(k);
    }
    EXPECT_FLOAT_EQ(game->DestroyCount(), 0.0f); // the pattern is finished
    ASSERT_TRUE(StepUntilPatternLeft(0));
    Pop(6);
    EXPECT_NEAR(channel->Pitch(), 1.0f, 1e-5f);
    // A second pop leaves DestroyCount above zero, so that its return to zero at the stage's end
    // can be seen.
    Pop(5);
    ASSERT_GT(game->DestroyCount(), 0.0f);
    game->NextState(); // the stage ends with the pattern half done
    EXPECT_FLOAT_EQ(game->DestroyCount(), 0.0f);
}

TEST_F(DrawPatternGameTest, TouchingDuringAHintRunStopsItAndEveryMarkersPulse)
{
    StartPainter(TextureType::Normal, 6, table.knife.get());
    SceneObject* hintObject = GetEngine().CreateObject("Hint");
    auto* hint = hintObject->AddComponent<Hint>();
    hintObject->SetActive(false);
    game->SetHint(hint);
    hint->SetDrawPatternGame(game);
    // Replaces the fixture's 1000 s, which keeps hints out of the other tests.
    game->SetIdleSeconds(2.0f);
    AddPattern(FourAnchors, table.knife.get());
    game->SetPatternHolder(holder);
    ASSERT_TRUE(Game().StepUntil([&] { return game->IsShowingHint(); }, 60 * 4));
    Step(2);
    EXPECT_TRUE(hintObject->ActiveSelf());
    for (const auto& [k, marker] : game->Spheres()) {
        EXPECT_TRUE(marker.Get()->GetComponent<HighlightSphere>()->IsPulsing()) << k;
    }
    // The press is held while the frames run and released only at the end, so the touch alone must
    // stop the hint.
    Game().Press({5.0f, 5.0f});
    Step(3);
    EXPECT_FALSE(game->IsShowingHint());
    EXPECT_FALSE(hintObject->ActiveSelf());
    for (const auto& [k, marker] : game->Spheres()) {
        auto* highlight = marker.Get()->GetComponent<HighlightSphere>();
        EXPECT_FALSE(highlight->IsPulsing()) << k;
        // Stopping a pulse must also put the colour back, or a marker would keep whatever shade
        // the pulse had reached.
        EXPECT_EQ(highlight->OwnMaterial()->GetColor("_BaseColor"), HighlightSphere::Orange) << k;
    }
    Game().Release();
}

TEST_F(DrawPatternGameTest, TheHintShowsEachInstrumentAtItsScale)
{
    SceneObject* hintObject = GetEngine().CreateObject("Hint");
    auto* hint = hintObject->AddComponent<Hint>();
    SceneObject* toolObject = GetEngine().CreateObject("Tool", &hintObject->GetTransform());
    auto* tool = toolObject->AddComponent<SpriteRenderer>();
    hint->SetToolRenderer(tool);
    // Both sprites use the same texture but are separate objects, so the pointer comparisons below
    // can tell them apart.
    const SpritePtr authored = Sprite::Create(table.brushTexture);
    tool->SetSprite(authored);
    const SpritePtr brush = Sprite::Create(table.brushTexture);
    hint->ChangeImage(brush, InstrumentItemType::BRUSH);
    EXPECT_EQ(tool->GetSprite(), brush);
    EXPECT_FLOAT_EQ(toolObject->GetTransform().LocalScale().x, 0.03f);
    hint->ChangeImage(authored, InstrumentItemType::STAMP);
    EXPECT_FLOAT_EQ(toolObject->GetTransform().LocalScale().x, 0.04f);
    // For a tool the sprite passed in is not used: brush is given, yet the renderer must show the
    // authored one. Only the scale changes to the tool's own.
    hint->ChangeImage(brush, InstrumentItemType::TOOL);
    EXPECT_EQ(tool->GetSprite(), authored);
    EXPECT_FLOAT_EQ(toolObject->GetTransform().LocalScale().x, 0.025f);
}

} // namespace
} // namespace voralind::testing
