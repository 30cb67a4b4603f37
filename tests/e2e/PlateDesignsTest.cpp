// The game's plate designs as a player meets them: each design's crafting object and
// both pattern templates load, every line lies on the plate the player molded (and
// shaped) once the stage drapes it, and the autoplay bot crafts each one through every
// stage to a good score.
#include "data/ColorItemSO.h"
#include "data/ColorsListSO.h"
#include "data/InstrumentItemSO.h"
#include "data/InstrumentsListSO.h"
#include "platform/physics/Physics.h"
#include "surface/PatternHolder.h"
#include "tests/support/TracingWorkshop.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace voralind::testing {
namespace {

constexpr float DrapeHeight = 1.0f / 64.0f; // a draped point sits this far above the clay
constexpr float DrapeTolerance = 0.008f;    // between the points the curve may stray this much

std::vector<std::string> DesignNames()
{
    std::vector<std::string> names;
    for (const std::string& name : DataAssets::NamesIn(CraftingObjectSO::AssetFolder)) {
        if (name.rfind("Plate_", 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

class PlateDesignsTest : public TracingWorkshop, public ::testing::WithParamInterface<std::string> {
protected:
    const CraftingObjectSO* Design() const { return DataAssets::Get<CraftingObjectSO>(GetParam()); }

    // A template as a stage sets it up: at the plate, widened, which drapes every line.
    PatternHolder* SetUpTemplate(const std::string& path)
    {
        TemplatePtr t = CraftingObjectSO::LoadTemplate(path);
        if (!t) {
            return nullptr;
        }
        SceneObject* root = t->Instantiate(WorkshopLayout::PlatePosition, Quaternion(1, 0, 0, 0));
        auto* holder = root ? root->GetComponent<PatternHolder>() : nullptr;
        if (holder) {
            holder->SetWidths(0.07f);
        }
        return holder;
    }

    // How far each vertex of every line lies from the drape height above the clay; the
    // worst, or infinity when a vertex has no clay under it.
    static float WorstDrapeError(const PatternHolder& holder, std::string* where)
    {
        float worst = 0.0f;
        for (const Pattern& pattern : holder.Patterns()) {
            PathCreator* creator = pattern.PathObject();
            if (!creator) {
                continue;
            }
            const std::shared_ptr<const VertexPath> path = creator->Path();
            for (int i = 0; i < path->NumPoints(); ++i) {
                const Vector3 p = path->GetPoint(i);
                RaycastHit hit;
                float error = std::numeric_limits<float>::infinity();
                if (Physics::Raycast(Ray(p + Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)), hit, 3.0f,
                                     LayerMask::Bit(LayerMask::Tarelkas))) {
                    error = std::fabs(p.y - hit.point.y - DrapeHeight);
                }
                if (error > worst) {
                    worst = error;
                    *where = pattern.PathGameObject()->Name() + " vertex " + std::to_string(i);
                }
            }
        }
        return worst;
    }
};

TEST_P(PlateDesignsTest, TemplatesLoadWithTheirInstrumentsAndPalette)
{
    const CraftingObjectSO* design = Design();
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    PatternHolder* relief = SetUpTemplate(design->NormalPatternPath());
    PatternHolder* colour = SetUpTemplate(design->MainPatternPath());
    ASSERT_NE(relief, nullptr) << design->NormalPatternPath();
    ASSERT_NE(colour, nullptr) << design->MainPatternPath();
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_EQ(relief->TextureType(), TextureType::Normal);
    EXPECT_EQ(colour->TextureType(), TextureType::MainTex);
    ASSERT_NE(colour->ColorPallette(), nullptr);
    EXPECT_EQ(colour->ColorPallette()->ColorsList().size(), 3u);

    // The relief is cut: knife lines only.
    ASSERT_FALSE(relief->Patterns().empty());
    for (const Pattern& p : relief->Patterns()) {
        ASSERT_NE(p.Instrument(), nullptr);
        EXPECT_EQ(p.Instrument()->ItemType(), InstrumentItemType::TOOL);
        EXPECT_EQ(p.PatternType(), PatternType::Normal);
    }
    // The colour pattern has a brush line, a fillable outline and a stamp, each with its kind of instrument.
    int kinds[3] = {0, 0, 0};
    for (const Pattern& p : colour->Patterns()) {
        ASSERT_NE(p.Instrument(), nullptr);
        ++kinds[int(p.PatternType())];
        const InstrumentItemType wanted =
            p.PatternType() == PatternType::Stamp ? InstrumentItemType::STAMP : InstrumentItemType::BRUSH;
        EXPECT_EQ(p.Instrument()->ItemType(), wanted) << p.PathGameObject()->Name();
    }
    EXPECT_GT(kinds[int(PatternType::Normal)], 0);
    EXPECT_GT(kinds[int(PatternType::Fillable)], 0);
    EXPECT_GT(kinds[int(PatternType::Stamp)], 0);

    // The painting screen's pickers offer every instrument and the palette the design paints with.
    const auto& offered = DataAssets::Get<InstrumentsListSO>("PaintingInstruments")->Items();
    for (const Pattern& p : colour->Patterns()) {
        EXPECT_NE(std::find(offered.begin(), offered.end(), p.Instrument()), offered.end())
            << p.Instrument()->AssetName() << " is not in the instrument picker";
    }
    const auto& palettes = DataAssets::Get<ColorsListSO>("Palettes")->Items();
    EXPECT_NE(std::find(palettes.begin(), palettes.end(), colour->ColorPallette()), palettes.end())
        << colour->ColorPallette()->AssetName() << " is not in the palette picker";
}

TEST_P(PlateDesignsTest, EveryLineLiesOnTheMoldedPlate)
{
    const CraftingObjectSO* design = Design();
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    // Molded (and the rim shaped) by touch, as a player leaves it for cutting.
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::CUTTING, 60.0f));
    for (const std::string& path : {design->NormalPatternPath(), design->MainPatternPath()}) {
        PatternHolder* holder = SetUpTemplate(path);
        ASSERT_NE(holder, nullptr) << path;
        std::string where;
        const float worst = WorstDrapeError(*holder, &where);
        EXPECT_LE(worst, DrapeTolerance) << path << ": " << where << " lies " << worst << " from its height over the clay";
        GetEngine().DestroyImmediate(&holder->GameObject());
    }
}

TEST_P(PlateDesignsTest, TheBotCraftsItWithAtLeastTwoStars)
{
    const CraftingObjectSO* design = Design();
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    // The brush colour each colour pattern is finished in (the last one it held while on).
    std::map<int, Color> finishedIn;
    bot->SetStopWhen([&] {
        DrawPatternGame* game = TracingGame();
        const PatternHolder* holder = game ? game->PatternHolder() : nullptr;
        if (Stage() == GameStateEnum::PAINT && holder && holder->TextureType() == TextureType::MainTex &&
            game->CurrentPattern()) {
            finishedIn[game->CurrentIndex()] = Painter()->BrushColor();
        }
        return false;
    });
    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::BAKE, 600.0f));
    EXPECT_GE(Manager().Params()->Stars(), 2.0f) << "after cutting and painting";
    if (design->PaintingIsEnabled()) {
        // Each line, outline and stamp in the colour it shows, picked from the strip.
        TemplatePtr colourTemplate = CraftingObjectSO::LoadTemplate(design->MainPatternPath());
        SceneObject* root = colourTemplate->Instantiate(Vector3(0.0f, -50.0f, 0.0f), Quaternion(1, 0, 0, 0));
        const PatternHolder* colour = root->GetComponent<PatternHolder>();
        for (size_t i = 0; i < colour->Patterns().size(); ++i) {
            const Pattern& p = colour->Patterns()[i];
            ASSERT_TRUE(finishedIn.count(int(i))) << p.PathGameObject()->Name();
            const Color want = *colour->PaletteColor(p.Color());
            const Color got = finishedIn[int(i)];
            EXPECT_LT(glm::length(Vector3(got.r - want.r, got.g - want.g, got.b - want.b)), 1e-3f)
                << p.PathGameObject()->Name() << " painted in " << got.r << ", " << got.g << ", " << got.b;
        }
        GetEngine().DestroyImmediate(root);
    }
    const bool shaped = design->EdgeTypeEnum() != EdgeTypeEnum::NONE && design->SymmetryCount() <= 8;
    EXPECT_EQ(StageEvents("Shaping"), shaped ? 1 : 0);
    EXPECT_EQ(StageEvents("Painting"), design->PaintingIsEnabled() ? 1 : 0);
    ASSERT_TRUE(bot->PlayBaking(60.0f));
    EXPECT_GE(Manager().Params()->Stars(), 2.0f) << "after baking";
}

INSTANTIATE_TEST_SUITE_P(Designs, PlateDesignsTest, ::testing::ValuesIn(DesignNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param; // "Plate_07" reads "Plate07"
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

} // namespace
} // namespace voralind::testing
