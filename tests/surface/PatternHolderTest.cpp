// Pattern templates: the sample template loads as a holder with its patterns in tracing
// order; widening drapes and rebuilds every line on the molded plate; colour templates
// show each line in its palette colour; the template readers refuse what a stage could
// not trace; the authoring operations on the pattern list.
#include "data/ColorItemSO.h"
#include "data/CraftingObjectSO.h"
#include "data/InstrumentItemSO.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "surface/PatternTemplates.h"
#include "tests/surface/PaintTableTest.h"

#include <fstream>

#include <unistd.h>

namespace voralind::testing {
namespace {

// Loads pattern templates from text and checks the holder they produce. A template goes through
// the installed loader and the registered component readers, Instantiate builds the objects, and
// the holder then drapes its lines onto the plate with ReadjustAll, widens them with SetWidths and
// colours them with ShowColors. Readers report bad data in the log while the rest still loads, so
// tests look at both the log and the pattern list. The loader, the readers and the data assets are
// shared by the whole process, hence the clearing before and after each test.
class PatternHolderTest : public PaintTableTest {
protected:
    void SetUp() override
    {
        PaintTableTest::SetUp();
        // Clears first, so that templates registered by earlier tests cannot answer in place of
        // the files, and only then installs the loader and the readers that the templates below
        // need.
        Resources::UnregisterAllTemplates();
        TemplateFiles::Install();
        BuiltinComponents::Register();
        PatternTemplates::Register();
        DataAssets::Clear();
        // The process id keeps test processes that run side by side from writing into each other's
        // folder.
        scratch = std::filesystem::temp_directory_path() / ("voralind-patterns-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override
    {
        // Undoes the global set-up before the base class takes the table down, so later tests do
        // not find this loader or its templates.
        Resources::SetTemplateLoader(nullptr);
        Resources::UnregisterAllTemplates();
        DataAssets::Clear();
        std::filesystem::remove_all(scratch);
        PaintTableTest::TearDown();
    }
    // The sample template as a stage sets it up: at the plate, draped, widened.
    PatternHolder* SetUpSample()
    {
        TemplatePtr t = CraftingObjectSO::LoadTemplate("Patterns/Sample_Main.tmpl");
        if (!t) {
            return nullptr;
        }
        // Placed at the plate without rotation, since draping looks for the plate beneath the
        // lines and needs them above it.
        SceneObject* root = t->Instantiate(WorkshopLayout::PlatePosition, Quaternion(1, 0, 0, 0));
        auto* holder = root->GetComponent<PatternHolder>();
        // Draped before it is widened: ReadjustAll puts the lines on the molded surface, and
        // SetWidths then rebuilds them at the width a stage uses.
        holder->ReadjustAll();
        holder->SetWidths(0.07f);
        return holder;
    }
    TemplatePtr LoadText(const std::string& text)
    {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before it is loaded. Each call overwrites the same file, so a text has to be
        // loaded before the next one is written.
        std::ofstream(scratch / "T.tmpl") << text;
        return TemplateFiles::LoadFile(scratch / "T.tmpl");
    }

    std::filesystem::path scratch;
};

TEST_F(PatternHolderTest, TheSampleTemplateHoldsItsPatternsInTracingOrder)
{
    PatternHolder* holder = SetUpSample();
    ASSERT_NE(holder, nullptr);
    // A rejected component leaves an error and the template still loads, so a non-null holder
    // alone would not prove that the sample is sound.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_EQ(holder->TextureType(), TextureType::MainTex);
    ASSERT_NE(holder->ColorPallette(), nullptr);
    EXPECT_EQ(holder->ColorPallette()->AssetName(), "Palette_default");
    ASSERT_NE(holder->DefaultInstrument(), nullptr);
    EXPECT_EQ(holder->DefaultInstrument()->AssetName(), "Brush_round");
    const auto& patterns = holder->Patterns();
    ASSERT_EQ(patterns.size(), 3u);
    // The order of the rows is the tracing order. It covers each pattern type and each palette
    // colour once, and only the plain line is open.
    const struct {
        const char* name;
        PatternType type;
        ColorEnum color;
        const char* instrument;
        bool closed;
    } expected[] = {{"Line", PatternType::Normal, ColorEnum::FIRST, "Brush_round", false},
                    {"Outline", PatternType::Fillable, ColorEnum::SECOND, "Brush_round", true},
                    {"Spot", PatternType::Stamp, ColorEnum::THIRD, "Stamp_round", true}};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(patterns[i].PathObject(), nullptr);
        EXPECT_EQ(patterns[i].PathGameObject()->Name(), expected[i].name);
        EXPECT_EQ(patterns[i].PathGameObject()->Layer(), LayerMask::Pattern);
        EXPECT_EQ(patterns[i].PatternType(), expected[i].type);
        EXPECT_EQ(patterns[i].Color(), expected[i].color);
        ASSERT_NE(patterns[i].Instrument(), nullptr);
        EXPECT_EQ(patterns[i].Instrument()->AssetName(), expected[i].instrument);
        EXPECT_EQ(patterns[i].PathObject()->BezierPath().IsClosed(), expected[i].closed);
        // A point on the curve itself does not count as inside, not even for the closed shapes.
        EXPECT_FALSE(patterns[i].PointIsInsidePoly(patterns[i].PathObject()->Path()->GetPoint(0)));
    }
}

TEST_F(PatternHolderTest, WideningDrapesAndRebuildsEveryLineOnThePlate)
{
    PatternHolder* holder = SetUpSample();
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->RoadWidth(), 0.07f);
    for (const Pattern& pattern : holder->Patterns()) {
        auto* road = pattern.PathGameObject()->GetComponent<RoadBuilder>();
        EXPECT_FLOAT_EQ(road->RoadWidth(), 0.07f);
        ASSERT_NE(road->GetMesh(), nullptr);
        // Its curve lies just above the molded plate, on the drawable half.
        const auto path = pattern.PathObject()->Path();
        // Every fifth point is enough to follow the curve over the molded relief without casting a
        // ray for each one.
        for (int i = 0; i < path->NumPoints(); i += 5) {
            const Vector3 p = path->GetPoint(i);
            // The drawable half is the one with z above the plate's centre; a line on the other
            // half could not be traced.
            EXPECT_GT(p.z, WorkshopLayout::PlatePosition.z);
            RaycastHit below;
            // Cast straight down from the curve, at most 0.1 far and against the plate's layer
            // only. A miss means the line lies below the surface or beyond the plate; a hit must
            // be nearer than 0.03, so the line does not float.
            ASSERT_TRUE(Physics::Raycast(Ray(p, Vector3(0, -1, 0)), below, 0.1f, LayerMask::Bit(LayerMask::Tarelkas)));
            EXPECT_LT(below.distance, 0.03f);
        }
        // The scoring ray hits the line from above.
        const Vector3 mid = path->GetPointAtDistance(path->Length() * 0.25f);
        // Tested a quarter of the way along, away from the ends. Only the pattern layer is asked,
        // so the hit comes from the line's own collider and not from the plate under it.
        EXPECT_TRUE(Physics::Raycast(PaintTable::RayTo(mid), 30.0f, LayerMask::Bit(LayerMask::Pattern)));
    }
}

TEST_F(PatternHolderTest, AColourTemplateShowsEachLineInItsPaletteColour)
{
    PatternHolder* holder = SetUpSample();
    ASSERT_NE(holder, nullptr);
    // Colours are shown on request; setting up the sample does not check them.
    holder->ShowColors();
    for (const Pattern& pattern : holder->Patterns()) {
        const auto& slots = pattern.PathGameObject()->GetComponent<MeshRenderer>()->SharedMaterials();
        ASSERT_FALSE(slots.empty());
        // Slot 0 holds the line's material, and its colour is looked up through the pattern's own
        // palette entry, so lines with different entries differ.
        EXPECT_EQ(slots[0]->GetColor("_BaseColor"), *holder->PaletteColor(pattern.Color()));
    }
}

TEST_F(PatternHolderTest, AReliefTemplateKeepsItsLineColour)
{
    PatternHolder* holder = SetUpSample();
    ASSERT_NE(holder, nullptr);
    // The same sample turned into a relief template. ShowColors now has to leave the lines alone,
    // as relief is cut and has no palette colour to show.
    holder->SetTextureType(TextureType::Normal);
    holder->ShowColors();
    const auto& slots = holder->Patterns()[1].PathGameObject()->GetComponent<MeshRenderer>()->SharedMaterials();
    EXPECT_EQ(slots[0]->GetColor("_BaseColor"), Color::White());
}

TEST_F(PatternHolderTest, LinesOutsideThePlateStayWhereTheyAre)
{
    // The child is moved 3 units to the side, where a ray straight down finds no plate to drape
    // onto.
    TemplatePtr t = LoadText(R"({"components": [{"type": "PatternHolder"}], "children": [
        {"name": "Far", "layer": "Pattern", "position": [3, 0, 0], "components": [
            {"type": "PathCreator", "anchors": [[0, 0.3, 0.1], [0, 0.3, 0.3]]},
            {"type": "RoadBuilder"}, {"type": "Pattern"}]}]})");
    ASSERT_NE(t, nullptr);
    SceneObject* root = t->Instantiate(WorkshopLayout::PlatePosition, Quaternion(1, 0, 0, 0));
    auto* holder = root->GetComponent<PatternHolder>();
    // A copy and not a reference, so a change made by ReadjustAll could not alter both sides of
    // the comparison.
    const BezierPath before = holder->Patterns()[0].PathObject()->BezierPath();
    holder->ReadjustAll();
    EXPECT_EQ(holder->Patterns()[0].PathObject()->BezierPath().Points(), before.Points());
    // Failing to find the plate skips only the draping; the road mesh is still built.
    EXPECT_NE(holder->Patterns()[0].PathGameObject()->GetComponent<RoadBuilder>()->GetMesh(), nullptr);
}

TEST_F(PatternHolderTest, TheReadersRefuseWhatCouldNotBeTraced)
{
    // Each child breaks one rule and is otherwise valid: the layer, the order of components, a
    // known instrument, a known type, a known colour. In the second case both components are
    // present but the path comes after the pattern that needs it.
    const struct {
        const char* child;
        const char* error;
    } cases[] = {
        {R"({"layer": "Default", "components": [{"type": "PathCreator"}, {"type": "Pattern"}]})",
         "must be on the \"Pattern\" layer"},
        {R"({"layer": "Pattern", "components": [{"type": "Pattern"}, {"type": "PathCreator"}]})",
         "needs the object's \"PathCreator\" before it"},
        {R"({"layer": "Pattern", "components": [{"type": "PathCreator"}, {"type": "Pattern", "instrument": "Nope"}]})",
         "names no asset \"Nope\""},
        {R"({"layer": "Pattern", "components": [{"type": "PathCreator"}, {"type": "Pattern", "patternType": "Blob"}]})",
         "\"patternType\" must be one of Normal Fillable Stamp"},
        {R"({"layer": "Pattern", "components": [{"type": "PathCreator"}, {"type": "Pattern", "color": 7}]})",
         "\"color\" must be one of FIRST SECOND THIRD"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a message left by an earlier one cannot satisfy the check.
        _log.Clear();
        TemplatePtr t = LoadText(std::string(R"({"components": [{"type": "PatternHolder"}], "children": [)") +
                                 c.child + "]}");
        // The text itself is readable, so loading succeeds; the faulty pattern is turned away
        // later, and the log is read after Instantiate.
        ASSERT_NE(t, nullptr);
        SceneObject* root = t->Instantiate();
        EXPECT_TRUE(_log.Contains(LogLevel::Error, c.error)) << c.child;
        // Refusing means the pattern is not added to the holder, while the holder itself survives,
        // so a stage sees a shorter list and no half-made entry.
        EXPECT_TRUE(root->GetComponent<PatternHolder>()->Patterns().empty()) << c.child;
    }
    _log.Clear();
    // The same child that would be valid under a holder, now as the root, so there is no list it
    // could join.
    TemplatePtr orphan = LoadText(R"({"layer": "Pattern", "components": [{"type": "PathCreator"}, {"type": "Pattern"}]})");
    orphan->Instantiate();
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "a pattern must be a child of the PatternHolder"));
    _log.Clear();
    LoadText(R"({"components": [{"type": "PatternHolder", "textureType": "Height"}]})")->Instantiate();
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "\"textureType\" must be one of MainTex Normal"));
}

TEST_F(PatternHolderTest, AddPatternsMakesOneNormalFirstColourPatternPerChild)
{
    SceneObject* root = GetEngine().CreateObject("Template");
    auto* holder = root->AddComponent<PatternHolder>();
    // Set before AddPatterns, which gives the default instrument to the patterns it makes.
    holder->SetDefaultInstrument(table.brush.get());
    for (int i = 0; i < 3; ++i) {
        SceneObject::Create("Child", &root->GetTransform())->AddComponent<PathCreator>();
    }
    // Takes the children in place and fills in the rest: type Normal, colour FIRST, the default
    // instrument and the child's own path.
    holder->AddPatterns();
    ASSERT_EQ(holder->Patterns().size(), 3u);
    for (const Pattern& p : holder->Patterns()) {
        EXPECT_EQ(p.PatternType(), PatternType::Normal);
        EXPECT_EQ(p.Color(), ColorEnum::FIRST);
        EXPECT_EQ(p.Instrument(), table.brush.get());
        EXPECT_NE(p.PathObject(), nullptr);
    }
    holder->SetPatternsTool(table.knife.get());
    // The last pattern is checked, so a change that reached only the first would be noticed.
    EXPECT_EQ(holder->Patterns()[2].Instrument(), table.knife.get());
}

TEST_F(PatternHolderTest, ResetDestroysThePatternObjects)
{
    SceneObject* root = GetEngine().CreateObject("Template");
    auto* holder = root->AddComponent<PatternHolder>();
    for (int i = 0; i < 2; ++i) {
        SceneObject* child = SceneObject::Create("Child", &root->GetTransform());
        child->AddComponent<PathCreator>();
        child->AddComponent<RoadBuilder>();
    }
    holder->AddPatterns();
    // Goes further than emptying the list: the child objects are destroyed too, and the root has
    // no children right after the call, with no frame in between.
    holder->Reset();
    EXPECT_TRUE(holder->Patterns().empty());
    EXPECT_TRUE(root->Children().empty());
}

TEST_F(PatternHolderTest, SavingAtRunTimeFinishesAtOnce)
{
    SceneObject* root = GetEngine().CreateObject("Template");
    auto* holder = root->AddComponent<PatternHolder>();
    // No frame runs between the start and the check, so the routine must finish inside
    // StartRoutine. One that waited even once would still be running here.
    const RoutineHandle h = holder->StartRoutine(holder->SaveAsync("anywhere"));
    EXPECT_FALSE(holder->IsRoutineRunning(h));
}

} // namespace
} // namespace voralind::testing
