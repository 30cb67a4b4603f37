// The committed sounds, music, pictures and plate meshes are exactly what the generators
// make now, so an output edited by hand (or a generator changed without rerunning it)
// fails here. To refresh them: build, then run voralind-sounds, voralind-pictures and
// voralind-plate-mesh (the store's content has its own test, StoreContentTest).
#include "GeneratedContent.h"

#include "platform/render/PngCodec.h"
#include "tools/platemesh/PlateMesh.h"
#include "tools/storecontent/StoreContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace voralind {
namespace {

using GeneratedContent::CommittedAssets;

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CommittedAssetsTest, SoundsAreWhatTheGeneratorMakes)
{
    for (const SoundBank::Sound& s : GeneratedContent::Sounds()) {
        const std::filesystem::path path = CommittedAssets() / "Sounds" / (s.name + ".wav");
        const std::vector<uint8_t> committed = ReadFile(path);
        ASSERT_FALSE(committed.empty()) << path << " is missing; run voralind-sounds";
        EXPECT_TRUE(committed == SoundBank::EncodeWav(s)) << path << " differs from the generator; run voralind-sounds";
    }
}

TEST(CommittedAssetsTest, BackgroundMusicIsWhatTheGeneratorMakes)
{
    const std::filesystem::path path = CommittedAssets() / BackgroundMusic::AssetPath;
    const std::vector<uint8_t> committed = ReadFile(path);
    ASSERT_FALSE(committed.empty()) << path << " is missing; run voralind-sounds";
    EXPECT_TRUE(committed == BackgroundMusic::EncodeWav(GeneratedContent::Music()))
        << path << " differs from the generator; run voralind-sounds";
}

TEST(CommittedAssetsTest, PicturesAreWhatTheGeneratorMakes)
{
    // Compared as pixels, so a different but equivalent PNG encoding still matches.
    for (const PictureSet::Picture& p : GeneratedContent::Pictures()) {
        const std::filesystem::path path = CommittedAssets() / p.path;
        const std::vector<uint8_t> png = ReadFile(path);
        ASSERT_FALSE(png.empty()) << path << " is missing; run voralind-pictures";
        const std::optional<DecodedImage> committed = PngCodec::Decode(png, p.path);
        ASSERT_TRUE(committed.has_value()) << path;
        EXPECT_EQ(committed->width, p.width) << path;
        EXPECT_EQ(committed->height, p.height) << path;
        EXPECT_TRUE(committed->pixels == p.pixels) << path << " differs from the generator; run voralind-pictures";
    }
}

TEST(CommittedAssetsTest, PlateMeshesAreWhatTheGeneratorMakes)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "voralind-plate-mesh-test.glb";
    const std::pair<const char*, PlateMesh::Def> meshes[] = {{PlateMesh::AssetPath, PlateMesh::Def{}},
                                                            {PlateMesh::LightAssetPath, PlateMesh::LightDef}};
    for (const auto& [file, def] : meshes) {
        ASSERT_TRUE(Glb::Write(scratch, {PlateMesh::Build(def)}));
        const std::vector<uint8_t> committed = ReadFile(CommittedAssets() / file);
        ASSERT_FALSE(committed.empty()) << file << " is missing; run voralind-plate-mesh";
        EXPECT_TRUE(committed == ReadFile(scratch)) << file << " differs from the generator; run voralind-plate-mesh";
    }
    std::filesystem::remove(scratch);
}

TEST(CommittedAssetsTest, GeneratedFoldersHoldNothingElse)
{
    // A sound or brush whose recipe was removed must not linger as a file.
    std::set<std::filesystem::path> made;
    for (const SoundBank::Sound& s : GeneratedContent::Sounds()) {
        made.insert(std::filesystem::path("Sounds") / (s.name + ".wav"));
    }
    for (const PictureSet::Picture& p : GeneratedContent::Pictures()) {
        made.insert(p.path);
    }
    made.insert(BackgroundMusic::AssetPath);
    for (const StoreContent::File& f : StoreContent::BuildAll()) {
        if (f.IsPicture()) {
            made.insert(f.path); // the shop's pictures share assets/Pictures
        }
    }
    for (const char* folder : {"Sounds", "Music", "Brushes", "Stamps", "Pictures"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(CommittedAssets() / folder)) {
            if (entry.is_directory()) {
                continue;
            }
            const std::filesystem::path relative = entry.path().lexically_relative(CommittedAssets());
            EXPECT_TRUE(made.count(relative)) << relative << " is not made by a generator";
        }
    }
}

} // namespace
} // namespace voralind
