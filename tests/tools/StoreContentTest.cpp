// The store's content: the committed skins, gifts, prices and room levels are exactly
// what voralind-store-content makes, there is enough of each, and the prices give a
// player something new every one of the first ten days.
#include "tools/storecontent/StoreContent.h"

#include "GeneratedContent.h"
#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "data/FloatListSO.h"
#include "platform/render/PngCodec.h"
#include "progress/GiftsSystem.h"
#include "progress/InteriorSystem.h"
#include "progress/SkinShopSO.h"
#include "progress/SkinsListSO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace voralind {
namespace {

using GeneratedContent::CommittedAssets;

// The generator runs once, on the first call, and the tests that use the list share that result.
// The reference stays valid for the whole run because the vector is a function-local static.
const std::vector<StoreContent::File>& Files()
{
    static const std::vector<StoreContent::File> files = StoreContent::BuildAll();
    return files;
}

// Returns the file's raw bytes. A file that can't be opened gives an empty vector, because the
// stream iterator of a failed stream equals the end iterator at once; the caller takes empty to
// mean missing.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as they are on disk, so the comparison with the generator's
    // text is byte for byte on every platform.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreContentTest, CommittedFilesAreWhatTheGeneratorMakes)
{
    for (const StoreContent::File& file : Files()) {
        const std::filesystem::path path = CommittedAssets() / file.path;
        const std::vector<uint8_t> committed = ReadFile(path);
        // ASSERT ends the test at the first missing file, whereas the EXPECTs below let it go on
        // and report every file that differs.
        ASSERT_FALSE(committed.empty()) << path << " is missing; run voralind-store-content";
        if (!file.IsPicture()) {
            EXPECT_EQ(std::string(committed.begin(), committed.end()), file.text)
                << path << " differs from the generator; run voralind-store-content";
            continue;
        }
        // Compared as pixels, so an equivalent PNG encoding still matches.
        const std::optional<DecodedImage> image = PngCodec::Decode(committed, file.path);
        // The checks below dereference the image, so a picture that fails to decode has to stop
        // the test here.
        ASSERT_TRUE(image.has_value()) << path;
        EXPECT_EQ(image->width, file.width) << path;
        EXPECT_EQ(image->height, file.height) << path;
        EXPECT_TRUE(image->pixels == file.pixels) << path << " differs from the generator; run voralind-store-content";
    }
}

TEST(StoreContentTest, GeneratedFoldersHoldNothingElse)
{
    // Holds paths relative to the asset root, the same form that the directory entries are brought
    // to below.
    std::set<std::filesystem::path> made;
    for (const StoreContent::File& file : Files()) {
        made.insert(file.path);
    }
    for (const std::string& folder : StoreContent::Folders()) {
        // Looks at direct entries only and doesn't descend. A subfolder counts as an entry itself,
        // and a folder that doesn't exist throws, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(CommittedAssets() / folder)) {
            // Rebuilt from the folder and the bare file name, because the iterator yields paths
            // that begin with the asset root and would never match the set.
            const std::filesystem::path relative = std::filesystem::path(folder) / entry.path().filename();
            EXPECT_TRUE(made.count(relative)) << relative << " is not made by voralind-store-content";
        }
    }
}

TEST(StoreContentTest, EveryKindHasSkinsToBuyAndToBeGiven)
{
    const auto* catalogue = DataAssets::Get<SkinsListSO>(SkinsListSO::Catalogue);
    ASSERT_NE(catalogue, nullptr);
    const std::vector<const SkinItemSO*> skins = catalogue->Skins();
    ASSERT_EQ(skins.size(), catalogue->SkinNames().size()) << "every catalogue name loads";
    // The least number of skins per kind, gifts included.
    const struct {
        SkinType type;
        size_t atLeast;
    } kinds[] = {{SkinType::Instrument, 7}, {SkinType::Stove, 7}, {SkinType::Circle, 7}, {SkinType::Color, 8}};
    for (const auto& k : kinds) {
        size_t count = 0, rewards = 0;
        for (const SkinItemSO* skin : skins) {
            if (skin->Type() == k.type) {
                ++count;
                rewards += skin->PurchaseType() == SkinPurchaseType::Reward ? 1 : 0;
                EXPECT_NE(skin->PreviewSprite(), nullptr) << skin->AssetName();
                EXPECT_NE(skin->FullViewSprite(), nullptr) << skin->AssetName();
                // Colours are exempt: they need both sprites but no skin object of their own.
                if (k.type != SkinType::Color) {
                    ASSERT_NE(skin->Skin(), nullptr) << skin->AssetName();
                }
            }
        }
        EXPECT_GE(count, k.atLeast) << int(k.type);
        EXPECT_GE(rewards, 1u) << "some skins of kind " << int(k.type) << " only as gifts";
        // Strictly fewer rewards than skins, so each kind keeps at least one that isn't a gift.
        EXPECT_LT(rewards, count) << int(k.type);
    }
    // A tool skin is the masked shader with both maps; the default set wears one per kind.
    const SkinItemSO* knife = DataAssets::Get<SkinItemSO>("Tool_default");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->Skin()->ShaderName(), "MaskedTool");
    EXPECT_NE(knife->Skin()->GetTexture("AlbedoMap"), nullptr);
    EXPECT_NE(knife->Skin()->GetTexture("MaskMap"), nullptr);
    std::set<SkinType> worn;
    for (const SkinItemSO* skin : catalogue->DefaultSkins()) {
        if (skin->Type() != SkinType::Color) {
            // insert reports false when the kind is already in the set, so two default skins of
            // one kind fail here. A missing kind shows up in the comparison after the loop.
            EXPECT_TRUE(worn.insert(skin->Type()).second) << skin->AssetName();
        }
    }
    EXPECT_EQ(worn, (std::set<SkinType>{SkinType::Instrument, SkinType::Stove, SkinType::Circle}));
}

TEST(StoreContentTest, GiftsAreRewardSkinsAndTheShopTabsSellTheRest)
{
    const auto* gifts = DataAssets::Get<GiftsSo>(GiftsSo::List);
    ASSERT_NE(gifts, nullptr);
    EXPECT_GE(gifts->SkinsList().size(), 6u);
    std::set<std::string> given;
    for (const GiftSo& gift : gifts->SkinsList()) {
        const SkinItemSO* skin = gift.SkinItem();
        ASSERT_NE(skin, nullptr) << gift._skinItem;
        EXPECT_EQ(skin->PurchaseType(), SkinPurchaseType::Reward) << gift._skinItem;
        EXPECT_TRUE(given.insert(gift._skinItem).second) << gift._skinItem << " is given twice";
    }
    const auto* shop = DataAssets::Get<SkinShopSO>(SkinShopSO::Shop);
    ASSERT_NE(shop, nullptr);
    for (SkinType type : {SkinType::Instrument, SkinType::Stove, SkinType::Circle, SkinType::Color}) {
        const SkinShopTab* tab = shop->Tab(type);
        ASSERT_NE(tab, nullptr) << int(type);
        EXPECT_GT(tab->BuyPrice(), 0);
        for (const SkinItemSO* skin : tab->SkinItems()) {
            EXPECT_EQ(skin->Type(), type) << skin->AssetName();
        }
    }
}

TEST(StoreContentTest, PlatePricesCoverEveryDesignAndNeverFall)
{
    const auto* list = DataAssets::Get<FloatListSO>("PlatePrices");
    ASSERT_NE(list, nullptr);
    const size_t designs = DataAssets::NamesIn(CraftingObjectSO::AssetFolder).size();
    EXPECT_GE(designs, 12u);
    // With 12 designs at least 11 entries are needed, indices 0 to 10, and the last one used is 12
    // - 2 = 10.
    EXPECT_GE(list->Floats().size(), designs - 1) << "entries 2 .. designs - 2 are used";
    // Starts at 1 so that each price has a predecessor. Equal neighbours pass; only a drop fails.
    for (size_t i = 1; i < list->Floats().size(); ++i) {
        EXPECT_GE(list->Floats()[i], list->Floats()[i - 1]) << i;
    }
}

TEST(StoreContentTest, TheShopRoomHasFourLooksPerKindAndAFreeTop)
{
    const auto* room = DataAssets::Get<InteriorLevelsSO>(InteriorLevelsSO::Shop);
    ASSERT_NE(room, nullptr);
    std::set<UpgradeType> kinds;
    for (const InteriorKind& kind : room->Kinds()) {
        EXPECT_TRUE(kinds.insert(kind.type).second);
        // Has to be an ASSERT: back() below is undefined on an empty list.
        ASSERT_EQ(kind.levels.size(), 4u) << UpgradeTypeName(kind.type);
        EXPECT_EQ(kind.levels.back().price, 0) << "the top level is never charged";
        // Stops before the last level, which is the free one: with four levels it checks 0, 1 and
        // 2. Writing l + 1 on the left avoids the unsigned wrap that size() - 1 would have on an
        // empty list.
        for (size_t l = 0; l + 1 < kind.levels.size(); ++l) {
            EXPECT_GT(kind.levels[l].price, 0) << UpgradeTypeName(kind.type) << " " << l;
        }
        for (const InteriorLevel& level : kind.levels) {
            for (const std::string& picture : level.pictures) {
                EXPECT_TRUE(std::filesystem::exists(CommittedAssets() / picture)) << picture;
            }
        }
    }
    // Repeated kinds already failed above, so this counts distinct ones.
    EXPECT_EQ(kinds.size(), 3u);
}

TEST(StoreContentTest, TheFirstTenDaysEachBuySomethingNew)
{
    const std::vector<StoreContent::Day> days = StoreContent::Progression(10);
    ASSERT_EQ(days.size(), 10u);
    // True if anything bought in the first `last` days has a name starting with the prefix:
    // boughtBy(2, "tool") searches days[0] and days[1]. It indexes without a bounds check and
    // relies on the size assertion above.
    auto boughtBy = [&](int last, const char* prefix) {
        for (int d = 0; d < last; ++d) {
            for (const std::string& b : days[size_t(d)].bought) {
                // rfind with position 0 can match only at the very start, so this is a
                // case-sensitive starts-with test; a prefix found later in the name doesn't count.
                if (b.rfind(prefix, 0) == 0) {
                    return true;
                }
            }
        }
        return false;
    };
    const bool skin = boughtBy(2, "colour") || boughtBy(2, "tool") || boughtBy(2, "wheel") || boughtBy(2, "stove");
    EXPECT_TRUE(skin) << "a first skin within two days";
    EXPECT_TRUE(boughtBy(1, "Floor") || boughtBy(1, "Decor") || boughtBy(1, "Ceil")) << "an upgrade on day 1";
    for (const StoreContent::Day& day : days) {
        // The streamed message is evaluated only on failure, so the table isn't built for days
        // that pass.
        EXPECT_FALSE(day.bought.empty()) << "nothing new on day " << day.day << "\n"
                                         << StoreContent::ProgressionTable(10);
    }
}

} // namespace
} // namespace voralind
