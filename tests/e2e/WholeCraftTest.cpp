// One whole craft played headless by the bot, as `voralind --autoplay 1` plays it: from
// the workshop's start (GameManager picks the order's design) through molding, cutting,
// painting, baking and the finish stage's presentation to the load of scene 0, then the
// plate store's files on disk and the order's results.
#include "crafting/FinishPlateInfo.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/FileSystem.h"
#include "tests/support/TracingWorkshop.h"

#include <cmath>

namespace voralind::testing {
namespace {

class WholeCraftTest : public TracingWorkshop {
protected:
    std::optional<DecodedImage> Picture(std::string_view file) const
    {
        return PngCodec::DecodeFile(PlateFolder() / file);
    }
    std::filesystem::path PlateFolder() const { return _saveFolder.Path() / "Resources" / "Saves" / "Plate_00"; }
};

TEST_F(WholeCraftTest, ACraftIsPlayedFromTheWorkshopsStartToTheStoreAndSaved)
{
    const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
    ASSERT_NE(design, nullptr);
    LoadDesign(design);
    const std::shared_ptr<CraftingPlateInfo> order = MegaGameData::PlateInfo();
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->PlateCrafting(), design) << "the order's design is crafted";

    ASSERT_TRUE(bot->PlayUntil(GameStateEnum::FINISH, 600.0f));
    const float stars = Manager().Params()->Stars();
    const int32_t money = Manager().Params()->Money();
    const std::vector<float> weights = PlateMesh().BlendShapeWeights();
    EXPECT_GE(stars, 2.5f);
    EXPECT_GE(money, 30);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex);

    // The presentation plays out and the workshop hands over to scene 0.
    const double finishAt = GetEngine().Time();
    EXPECT_TRUE(bot->PlayUntil(GameStateEnum::None, 10.0f));
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
    EXPECT_NEAR(GetEngine().Time() - finishAt, 1.0 + 3.0 + 0.3, 0.1) << "move, spin and fade";
    EXPECT_EQ(GameManager::Instance(), nullptr);

    // The order: stars rounded up, the craft's coins. Scene 0 booked it and set up the next one.
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->Stars, int32_t(std::ceil(stars)));
    EXPECT_EQ(order->PlateMoney, money);
    ASSERT_NE(MegaGameData::PlateInfo(), nullptr);
    EXPECT_NE(MegaGameData::PlateInfo(), order);
    EXPECT_EQ(MegaGameData::PlateInfo()->Stars, 3);
    EXPECT_EQ(MegaGameData::PlateInfo()->PlateMoney, 0);

    // The plate store on disk.
    EXPECT_EQ(FileSystem::ListFolders(PlateFolder().parent_path()), std::vector<std::string>{"Plate_00"});
    const std::optional<FinishPlateInfo> record =
        Json::Parse<FinishPlateInfo>(FileSystem::ReadText(PlateFolder() / "blankInfo.txt").value_or(""));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->stars, stars);
    EXPECT_EQ(record->mainColor, Color::White());
    EXPECT_EQ(record->blendShapesArray, weights) << "the molded form";
    ASSERT_EQ(record->blendShapesArray.size(), 25u);
    EXPECT_EQ(record->blendShapesArray[0], 0.0f) << "no lump left";
    const std::optional<DecodedImage> main = Picture("mainTex.png");
    const std::optional<DecodedImage> height = Picture("heightTex.png");
    const std::optional<DecodedImage> finish = Picture("finishPlate.png");
    ASSERT_TRUE(main && height && finish);
    EXPECT_EQ(Vector2Int(main->width, main->height), Vector2Int(512, 512));
    EXPECT_EQ(Vector2Int(height->width, height->height), Vector2Int(512, 512));
    EXPECT_EQ(Vector2Int(finish->width, finish->height), Vector2Int(256, 171));
    int painted = 0;
    int cut = 0;
    for (size_t i = 0; i < main->pixels.size(); ++i) {
        painted += main->pixels[i].a == 255 ? 1 : 0;
        cut += height->pixels[i].r < 128 ? 1 : 0;
    }
    EXPECT_GT(painted, 1000) << "the colours painted on";
    EXPECT_GT(cut, 1000) << "the relief cut in";
    EXPECT_EQ(FileSystem::ListFiles(PlateFolder()).size(), 4u) << "no temporary files left behind";
}

} // namespace
} // namespace voralind::testing
