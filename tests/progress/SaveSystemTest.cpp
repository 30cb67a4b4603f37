// The plate texture store: plate folders below "Resources/Saves", their info file and
// pictures, the record list, and the preference accessors.
//
// Ideas for future tests: a plate folder replaced by a file of the same name; a picture
// whose folder becomes read-only between two exports.
#include "progress/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace voralind {
namespace {

using Type = SaveSystem::ClayTextureType;

// Runs the static SaveSystem calls against a fresh temporary save folder and compares the files,
// the returned values and the log lines. A test creates the plate folder before it writes into it,
// since saving and exporting do not create one themselves. _log shows whether a problem was
// reported as a warning, as an error or not at all.
class SaveSystemTest : public ::testing::Test {
protected:
    std::filesystem::path Saves() const { return _folder.Path() / "Resources" / "Saves"; }
    std::filesystem::path PlateFile(std::string_view plate, std::string_view file) const
    {
        return Saves() / plate / file;
    }
    // The decoded picture, or nothing when the file is missing or not a PNG.
    void WriteInfo(std::string_view plate, std::string_view text) const
    {
        // Writes through FileSystem and not through SaveSystem, so the tests of reading can store
        // text that Save would not produce. A failed ASSERT leaves only this helper: the failure
        // is recorded, but the calling test goes on.
        ASSERT_TRUE(FileSystem::CreateFolder(Saves() / plate));
        ASSERT_TRUE(FileSystem::WriteTextAtomic(PlateFile(plate, "blankInfo.txt"), text));
    }
    // Every file below the save folder, relative to it.
    std::set<std::string> AllFiles() const
    {
        // Only regular files are listed, so empty folders do not show up. Paths come out with
        // forward slashes on every platform.
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder.Path())) {
            if (entry.is_regular_file()) {
                files.insert(std::filesystem::relative(entry.path(), _folder.Path()).generic_string());
            }
        }
        return files;
    }

    testing::TempSaveFolder _folder;
    LogCapture _log;
};

// A paint surface of 2048²: four quadrants of their own colour and, in the top right one,
// a black and white checker of single texels (its 4 × 4 blocks average to grey).
std::shared_ptr<RenderTexture> PaintSurface()
{
    auto surface = std::make_shared<RenderTexture>(2048, 2048);
    surface->Create();
    const std::span<Color32> texels = surface->PixelsForWrite({0, 0, 2048, 2048});
    for (int y = 0; y < 2048; ++y) {
        for (int x = 0; x < 2048; ++x) {
            Color32 c;
            // Row 0 is the bottom row, so this branch paints the lower half. The lower right
            // quadrant is half transparent and the upper left one has a colour but alpha 0, which
            // shows whether averaging keeps both alpha and the colour beneath it.
            if (y < 1024) {
                c = x < 1024 ? Color32{200, 40, 10, 255} : Color32{10, 200, 40, 128};
            } else {
                // A 4 × 4 block of the checker holds eight white and eight black texels: 8 * 255 /
                // 16 = 127.5, expected as 128 after rounding.
                c = x < 1024 ? Color32{237, 204, 178, 0} : (((x + y) % 2) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
            }
            texels[size_t(y) * 2048 + size_t(x)] = c;
        }
    }
    return surface;
}

TEST_F(SaveSystemTest, PreferencesGiveTheirDefaultBeforeTheyAreSet)
{
    testing::TempSaveFolder folder;

    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("notificationIndexKey", -1), -1);
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("firstLaunch", 0), 0);
    EXPECT_EQ(SaveSystem::LoadMFloatFromPrefs("money", 0.0f), 0.0f);
}

TEST_F(SaveSystemTest, PreferencesSurviveARestart)
{
    testing::TempSaveFolder folder;
    SaveSystem::SaveFloatToPrefs("money", 2.5f);
    SaveSystem::SaveIntToPrefs("firstLaunch", 1);
    SaveSystem::SaveIntToPrefs("notificationIndexKey", 3);

    // Stands in for the restart: the values below have to come from what was stored. Each default
    // passed below differs from the stored value, so a lost preference would show.
    Preferences::Reload();

    EXPECT_EQ(SaveSystem::LoadMFloatFromPrefs("money", 0.0f), 2.5f);
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("firstLaunch", 0), 1);
    EXPECT_EQ(SaveSystem::LoadIntFromPrefs("notificationIndexKey", -1), 3);
}

TEST_F(SaveSystemTest, EachPictureTypeHasItsFileName)
{
    // Numbers outside 0 to 3 give an empty name and no failure, which is why an export with such a
    // type ends up in a file called ".png".
    const struct {
        int type;
        std::string_view name;
    } cases[] = {{0, "mainTex"}, {1, "heightTex"}, {2, "finishPlate"}, {3, "finishPlateWithBackground"},
                 {4, ""},        {-1, ""},         {99, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveSystem::TextureFileName(Type(c.type)), c.name) << c.type;
    }
}

TEST_F(SaveSystemTest, ExportWritesTheSurfacesAtAQuarterOfTheirSizeAsBlockMeans)
{
    const auto surface = PaintSurface();
    SaveSystem::CreateFolder("Plate_03");

    SaveSystem::ExportTexture(*surface, "Plate_03", Type::Main);
    SaveSystem::ExportTexture(*surface, "Plate_03", Type::Height);

    for (std::string_view file : {"mainTex.png", "heightTex.png"}) {
        const std::optional<DecodedImage> picture = PngCodec::DecodeFile(PlateFile("Plate_03", file));
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->width, 512) << file;
        EXPECT_EQ(picture->height, 512) << file;
        auto at = [&](int x, int y) { return picture->pixels[size_t(y) * 512 + size_t(x)]; };
        EXPECT_EQ(at(0, 0), (Color32{200, 40, 10, 255})) << "bottom left stays bottom left";
        EXPECT_EQ(at(511, 0), (Color32{10, 200, 40, 128}));
        // The source has alpha 0 here, so a mean weighted by alpha would lose the colour. Each
        // channel is averaged on its own.
        EXPECT_EQ(at(0, 511), (Color32{237, 204, 178, 0})) << "transparent texels keep their colour";
        // Picture pixel (400, 400) covers source texels 1600 to 1603 in both directions, which
        // lies inside the checker quadrant.
        EXPECT_EQ(at(400, 400), (Color32{128, 128, 128, 255})) << "a 4 x 4 checker block averages to grey";
    }
    // DirectoryPath is state shared by the static calls; it names the folder used last.
    EXPECT_EQ(SaveSystem::DirectoryPath(), Saves() / "Plate_03");
    // A picture is written to a temporary file first and then takes its final name, so nothing may
    // remain under the temporary one.
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(PlateFile("Plate_03", "mainTex.png"))));
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(SaveSystemTest, ATextureTypeOutsideTheKnownOnesExportsToDotPng)
{
    RenderTexture surface(64, 32);
    surface.Create();
    surface.Clear(Color32{1, 2, 3, 4});
    SaveSystem::CreateFolder("Plate_01");

    // Type 7 has an empty file name, so only the extension remains. The surface of 64 × 32 becomes
    // a picture of 16 × 8.
    SaveSystem::ExportTexture(surface, "Plate_01", Type(7));

    const std::optional<DecodedImage> picture = PngCodec::DecodeFile(PlateFile("Plate_01", ".png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    EXPECT_EQ(picture->pixels.front(), (Color32{1, 2, 3, 4}));
}

TEST_F(SaveSystemTest, ATextureTooSmallToQuarterIsRefusedWithAnError)
{
    // A quarter of 3 is 0 in whole pixels, so there would be no picture to write, although the
    // height of 64 is enough.
    RenderTexture surface(3, 64);
    surface.Create();
    // The folder exists, so the size is the only reason left for the refusal.
    SaveSystem::CreateFolder("Plate_01");

    SaveSystem::ExportTexture(surface, "Plate_01", Type::Main);

    EXPECT_FALSE(FileSystem::Exists(PlateFile("Plate_01", "mainTex.png")));
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
}

TEST_F(SaveSystemTest, QuarterCopiesAreMadeOfEveryTextureBigEnough)
{
    const std::shared_ptr<RenderTexture> surface = PaintSurface();
    auto tiny = std::make_shared<RenderTexture>(3, 64);
    tiny->Create();
    // The result has one slot per input in the same order, with null for an input that gives no
    // copy. Callers can therefore match the copies to their textures by index. A null input is
    // passed over silently, while one that is too small logs an error.
    const TexturePtr textures[] = {surface, tiny, nullptr, surface};

    const std::vector<Texture2DPtr> quarters = SaveSystem::QuarterTextures(textures);

    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_EQ(quarters[1], nullptr) << "too small";
    EXPECT_EQ(quarters[2], nullptr) << "no texture";
    // The same surface given twice has to give a full copy in both slots.
    for (size_t i : {size_t(0), size_t(3)}) {
        ASSERT_NE(quarters[i], nullptr) << i;
        EXPECT_EQ(quarters[i]->Width(), 512);
        EXPECT_EQ(quarters[i]->GetPixel32(0, 0), (Color32{200, 40, 10, 255})) << i;
        EXPECT_EQ(quarters[i]->GetPixel32(400, 400), (Color32{128, 128, 128, 255})) << i;
    }
    EXPECT_EQ(_log.Count(LogLevel::Error), 1) << "one line for the texture too small";
}

TEST_F(SaveSystemTest, ExportIntoAMissingFolderWarnsAndWritesNothing)
{
    RenderTexture surface(64, 64);
    surface.Create();

    // Plate_09 was never created. The export must not make the folder on its own, so a missing
    // CreateFolder call shows up as a warning.
    SaveSystem::ExportTexture(surface, "Plate_09", Type::Main);

    EXPECT_FALSE(FileSystem::Exists(Saves() / "Plate_09"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save"));
}

TEST_F(SaveSystemTest, AFailedExportLeavesThePreviousPictureWhole)
{
    RenderTexture first(64, 64);
    first.Create();
    first.Clear(Color32{10, 20, 30, 255});
    RenderTexture second(64, 64);
    second.Create();
    second.Clear(Color32{99, 99, 99, 255});
    SaveSystem::CreateFolder("Plate_02");
    SaveSystem::ExportTexture(first, "Plate_02", Type::Main);

    // Stops the write after 40 bytes. No complete PNG is that short: the signature, header chunk
    // and end chunk alone take 8 + 25 + 12 = 45 bytes. The second picture thus breaks off before
    // it can replace the first.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 40});
    SaveSystem::ExportTexture(second, "Plate_02", Type::Main);
    // The fault stays in force until it is cleared, so it has to go before anything else is
    // written.
    FileSystem::SetWriteFault(std::nullopt);

    const std::optional<DecodedImage> picture = PngCodec::DecodeFile(PlateFile("Plate_02", "mainTex.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.front(), (Color32{10, 20, 30, 255}));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save"));
}

TEST_F(SaveSystemTest, WritingTogetherGivesTheFilesOfWritingOneAfterAnother)
{
    const std::shared_ptr<RenderTexture> surface = PaintSurface();
    // Red holds x and green holds y, and both fit in a byte (at most 255 and 170). Every pixel is
    // therefore different, and a flipped or shifted row would change the file.
    auto capture = std::make_shared<Texture2D>(256, 171);
    for (int y = 0; y < 171; ++y) {
        for (int x = 0; x < 256; ++x) {
            capture->SetPixel32(x, y, Color32{uint8_t(x), uint8_t(y), 5, 255});
        }
    }
    const std::string info = R"({"blendShapesArray":[0,100],"stars":2.5})";
    // The reference: each file is written at once, without a batch. The two batched ways below
    // must give the same bytes.
    SaveSystem::CreateFolder("Alone");
    SaveSystem::Save("Alone", info);
    SaveSystem::ExportTexture(*surface, "Alone", Type::Main);
    SaveSystem::ExportTexture(*surface, "Alone", Type::Height);
    SaveSystem::ExportFinishPlateTexture(*capture, "Alone");
    {
        // The finish stage's way: the quarter copies first, for the files and its picture.
        FileBatch batch;
        // Creating the folder takes no batch, so it is in place before the batched writes need it.
        SaveSystem::CreateFolder("Quartered");
        SaveSystem::Save("Quartered", info, batch);
        const TexturePtr textures[] = {surface, surface};
        // The surface is averaged here, once per slot, and the batch then writes the finished 512
        // × 512 copies. ExportQuarterTexture must not shrink them again, or the files would differ
        // from the reference.
        const std::vector<Texture2DPtr> quarters = SaveSystem::QuarterTextures(textures);
        ASSERT_EQ(quarters.size(), 2u);
        SaveSystem::ExportQuarterTexture(quarters[0], "Quartered", Type::Main, batch);
        SaveSystem::ExportQuarterTexture(quarters[1], "Quartered", Type::Height, batch);
        SaveSystem::ExportFinishPlateTexture(capture, "Quartered", batch);
        // Completes the batch. The files may be read only after this call, since a batched write
        // need not be done when its Save or Export call returns.
        SaveSystem::FinishWrites(batch);
    }
    {
        FileBatch batch;
        SaveSystem::CreateFolder("Together");
        SaveSystem::Save("Together", info, batch);
        SaveSystem::ExportTexture(surface, "Together", Type::Main, batch);
        SaveSystem::ExportTexture(surface, "Together", Type::Height, batch);
        SaveSystem::ExportFinishPlateTexture(capture, "Together", batch);
        capture.reset(); // the batch keeps its own hold on the picture
        SaveSystem::FinishWrites(batch);
    }
    for (const char* file : {"blankInfo.txt", "mainTex.png", "heightTex.png", "finishPlate.png"}) {
        const std::optional<std::string> alone = FileSystem::ReadText(PlateFile("Alone", file));
        // Must hold before the comparisons, because a file missing on both sides would give two
        // empty results that compare equal.
        ASSERT_TRUE(alone) << file;
        EXPECT_EQ(FileSystem::ReadText(PlateFile("Together", file)), alone) << file;
        EXPECT_EQ(FileSystem::ReadText(PlateFile("Quartered", file)), alone) << file;
    }
    // The info file and three pictures make four; a fifth would be a leftover temporary file.
    EXPECT_EQ(FileSystem::ListFiles(Saves() / "Together").size(), 4u) << "no temporary files left";
    EXPECT_EQ(FileSystem::ListFiles(Saves() / "Quartered").size(), 4u) << "no temporary files left";
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "Could not save"));
}

TEST_F(SaveSystemTest, AFailedWriteTogetherIsWarnedAndLeavesTheOldFile)
{
    SaveSystem::CreateFolder("Plate_02");
    // Written before the fault is set, so there is a whole file to lose.
    SaveSystem::Save("Plate_02", "old");
    FileBatch batch;
    // One byte is less than the ten of "new record", so the write cannot complete.
    FileSystem::SetWriteFault(FileSystem::WriteFault{.failAfterBytes = 1});
    SaveSystem::Save("Plate_02", "new record", batch);
    // Has to run while the fault is still set, since the batched write may happen as late as this
    // call. The warning for the failed write is also expected by the time it returns.
    SaveSystem::FinishWrites(batch);
    FileSystem::SetWriteFault(std::nullopt);
    EXPECT_EQ(FileSystem::ReadText(PlateFile("Plate_02", "blankInfo.txt")), "old");
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save"));
}

TEST_F(SaveSystemTest, TheFinishPictureIsWrittenAtItsOwnSizeAndReadBack)
{
    // 171 does not divide by 4, so any quartering on this path would show in the size as well as
    // in the pixels. Finish pictures are already small and keep their size.
    Texture2D capture(256, 171);
    for (int y = 0; y < 171; ++y) {
        for (int x = 0; x < 256; ++x) {
            capture.SetPixel32(x, y, Color32{uint8_t(x), uint8_t(y), 77, 255});
        }
    }
    SaveSystem::CreateFolder("Plate_00");

    SaveSystem::ExportFinishPlateTexture(capture, "Plate_00");
    const Texture2DPtr back = SaveSystem::ImportTexture("Plate_00", Type::Finish);

    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 256);
    EXPECT_EQ(back->Height(), 171);
    // PNG is lossless, so the pixels must match exactly and not just nearly.
    EXPECT_TRUE(std::ranges::equal(back->Pixels32(), capture.Pixels32()));
    EXPECT_TRUE(FileSystem::Exists(PlateFile("Plate_00", "finishPlate.png")));
}

TEST_F(SaveSystemTest, ImportingAMissingPictureGivesNothingQuietly)
{
    SaveSystem::CreateFolder("Plate_00");

    // A missing picture is an ordinary state and not a fault: the result is null and the log stays
    // empty. A file that exists but cannot be decoded is the case that logs an error.
    for (Type type : {Type::Main, Type::Height, Type::Finish, Type::FinishWithBackground}) {
        EXPECT_EQ(SaveSystem::ImportTexture("Plate_00", type), nullptr) << int(type);
    }
    EXPECT_EQ(SaveSystem::ImportTexture("Plate_77", Type::Finish), nullptr) << "no folder at all";
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(SaveSystemTest, ImportingAPictureReadsTheOneTheGameNeverWritesToo)
{
    Texture2D picture(20, 10);
    picture.Fill(Color32{5, 6, 7, 255});
    SaveSystem::CreateFolder("Plate_04");
    // The path given to SaveTexture2D is relative to the save folder and includes the extension,
    // unlike the exports, which build it from a plate name and a type.
    SaveSystem::SaveTexture2D(picture, "Resources/Saves/Plate_04/finishPlateWithBackground.png");

    const Texture2DPtr back = SaveSystem::ImportTexture("Plate_04", Type::FinishWithBackground);

    ASSERT_TRUE(back);
    EXPECT_EQ(back->Size(), Vector2Int(20, 10));
    EXPECT_EQ(back->GetPixel32(3, 3), (Color32{5, 6, 7, 255}));
}

TEST_F(SaveSystemTest, ImportingACorruptPictureGivesNothingWithAnError)
{
    SaveSystem::CreateFolder("Plate_05");
    // The file exists under the right name but holds no PNG, which separates this case from a
    // missing picture.
    ASSERT_TRUE(FileSystem::WriteTextAtomic(PlateFile("Plate_05", "mainTex.png"), "not a picture"));

    EXPECT_EQ(SaveSystem::ImportTexture("Plate_05", Type::Main), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
}

TEST_F(SaveSystemTest, TheInfoFileIsReplacedWholeAndReadBack)
{
    SaveSystem::CreateFolder("Plate_00");

    // Longer than the text that follows, so writing over it in place would leave its tail behind
    // and spoil the JSON.
    SaveSystem::Save("Plate_00", R"({"blendShapesArray":[0.0,100.0],"stars":2.5,"extra":"a long value"})");
    SaveSystem::Save("Plate_00", R"({"stars":1.0})");

    EXPECT_EQ(SaveSystem::Load("Plate_00"), R"({"stars":1.0})");
    EXPECT_EQ(SaveSystem::DirectoryPath(), Saves() / "Plate_00");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::TemporaryPathFor(PlateFile("Plate_00", "blankInfo.txt"))));
}

TEST_F(SaveSystemTest, SavingWithoutTheFolderWarnsAndCreatesNothing)
{
    SaveSystem::Save("Plate_06", "{}");

    EXPECT_FALSE(FileSystem::Exists(Saves() / "Plate_06"));
    // A missing file gives nullopt, which a caller can tell apart from a file with empty text.
    EXPECT_EQ(SaveSystem::Load("Plate_06"), std::nullopt);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Could not save"));
}

TEST_F(SaveSystemTest, NamesThatCouldLeaveTheSaveFolderAreRefused)
{
    const auto outside = _folder.Path().parent_path() / "voralind-outside-test";
    // Clears what an earlier run may have left, or the check that nothing exists there would fail
    // for the wrong reason.
    std::filesystem::remove_all(outside);
    RenderTexture surface(16, 16);
    surface.Create();
    Texture2D picture(4, 4);
    // Covers the empty name, parent steps, both kinds of separator and an absolute path.
    // "Plate..00" would stay inside the folder but is refused too, since two dots in a row are not
    // accepted anywhere in a name. From Saves, "../../voralind-outside-test" leads to the root of
    // the save folder, where AllFiles would find a file written by mistake.
    for (std::string_view name : {"", "..", "../../voralind-outside-test", "a/b", "a\\b", "Plate..00", "/tmp/x"}) {
        // Cleared for each name, so the count of six below belongs to one name only.
        _log.Clear();
        SCOPED_TRACE(std::string(name));
        SaveSystem::CreateFolder(name);
        // A refused name empties the path, so it cannot go on pointing at the plate used before.
        EXPECT_TRUE(SaveSystem::DirectoryPath().empty());
        SaveSystem::Save(name, "{}");
        EXPECT_EQ(SaveSystem::Load(name), std::nullopt);
        SaveSystem::ExportTexture(surface, name, Type::Main);
        SaveSystem::ExportFinishPlateTexture(picture, name);
        EXPECT_EQ(SaveSystem::ImportTexture(name, Type::Main), nullptr);
        // The six are CreateFolder, Save, Load, ExportTexture, ExportFinishPlateTexture and
        // ImportTexture.
        EXPECT_EQ(_log.Count(LogLevel::Error), 6) << "one error line per refused operation";
    }
    // SaveTexture2D takes a path and not a plate name, so it needs its own check, here with a
    // parent step and then with an absolute path.
    SaveSystem::SaveTexture2D(picture, "../voralind-outside-test.png");
    SaveSystem::SaveTexture2D(picture, (outside / "a.png").string());
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(_folder.Path().parent_path() / "voralind-outside-test.png"));
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(AllFiles().empty()) << *AllFiles().begin();
}

TEST_F(SaveSystemTest, TheFinishedPlateNamesAreTheFolderNames)
{
    EXPECT_TRUE(SaveSystem::getFinishedPlateNames().empty()) << "before any piece was finished";
    EXPECT_FALSE(FileSystem::Exists(Saves())) << "asking creates nothing";

    SaveSystem::CreateFolder("Plate_00");
    SaveSystem::CreateFolder("Plate_02");
    // A plain file beside the plate folders must not be taken for a plate.
    ASSERT_TRUE(FileSystem::WriteTextAtomic(Saves() / "stray.txt", "x"));
    std::vector<std::string> names = SaveSystem::getFinishedPlateNames();
    // Folder listings come in no fixed order, so the names are sorted before they are compared.
    std::ranges::sort(names);

    EXPECT_EQ(names, (std::vector<std::string>{"Plate_00", "Plate_02"}));
    EXPECT_EQ(SaveSystem::DirectoryPath(), Saves());
}

TEST_F(SaveSystemTest, TheRecordListCreatesTheStoreAndIsEmptyAtFirst)
{
    EXPECT_TRUE(SaveSystem::LoadBlankInfoList().empty());
    // Unlike getFinishedPlateNames, which leaves the disk as it is, loading the list creates the
    // store folder.
    EXPECT_TRUE(FileSystem::IsFolder(Saves()));
    EXPECT_EQ(SaveSystem::DirectoryPath(), Saves());
}

TEST_F(SaveSystemTest, TheRecordListReadsEveryPlateFolderWithAnInfoFile)
{
    // A full record with a value for each field checked below. The status is stored as a number,
    // and 2 is read as FINISHED.
    WriteInfo("Plate_00", R"({"plateName":"Plate_00","remainingTime":1800.0,"price":20100.0,"notificationIndex":3,)"
                          R"("blendShapesArray":[0.0,100.0,50.5],"mainColor":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},)"
                          R"("creationDateTime":"2026-01-02 03:04:05","sold":true,"craftedPlateStatus":2})");
    WriteInfo("Plate_01", R"({"blendShapesArray":[10.0],"mainColor":{"r":0.5,"g":0.5,"b":0.5,"a":1.0},"stars":2.5})");
    ASSERT_TRUE(FileSystem::CreateFolder(Saves() / "Plate_02")); // pictures only: skipped

    std::vector<BlankInfo> records = SaveSystem::LoadBlankInfoList();
    std::ranges::sort(records, {}, &BlankInfo::plateName);

    ASSERT_EQ(records.size(), 2u);
    const BlankInfo& full = records[0];
    EXPECT_EQ(full.plateName, "Plate_00");
    // The numbers in the record, such as 20100 and 50.5, are exact as floats, so they can be
    // compared without a tolerance.
    EXPECT_EQ(full.remainingTime, 1800.0f);
    EXPECT_EQ(full.price, 20100.0f);
    EXPECT_EQ(full.notificationIndex, 3);
    EXPECT_EQ(full.blendShapesArray, (std::vector<float>{0.0f, 100.0f, 50.5f}));
    EXPECT_EQ(full.mainColor, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(full.creationDateTime, "2026-01-02 03:04:05");
    EXPECT_TRUE(full.sold);
    EXPECT_EQ(full.craftedPlateStatus, CraftedPlateStatus::FINISHED);

    // What the finish stage writes: shape, colour, stars; the rest keeps its defaults.
    const BlankInfo& finished = records[1];
    // The stored text has no plateName, so the folder supplies it. A later re-save depends on that
    // name to find its folder.
    EXPECT_EQ(finished.plateName, "Plate_01") << "named after its folder";
    EXPECT_EQ(finished.blendShapesArray, std::vector<float>{10.0f});
    EXPECT_EQ(finished.mainColor, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(finished.remainingTime, 0.0f);
    EXPECT_TRUE(finished.creationDateTime.empty());
    EXPECT_FALSE(finished.sold);
    EXPECT_EQ(finished.craftedPlateStatus, CraftedPlateStatus::WAITING);
    // Neither missing keys nor a folder without an info file is worth a log line.
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(SaveSystemTest, AnUnreadableRecordIsSkippedWithAWarning)
{
    // Two ways to be unreadable: text that breaks off, and valid JSON with a string where the
    // status number belongs. Each costs only its own record and gives one warning that names the
    // plate; Plate_02 still loads.
    WriteInfo("Plate_00", "{\"blendShapesArray\":");
    WriteInfo("Plate_01", R"({"craftedPlateStatus":"SOLD"})");
    WriteInfo("Plate_02", R"({"stars":3.0})");

    const std::vector<BlankInfo> records = SaveSystem::LoadBlankInfoList();

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].plateName, "Plate_02");
    EXPECT_EQ(_log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Plate_00"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Plate_01"));
    EXPECT_EQ(FileSystem::ReadText(PlateFile("Plate_00", "blankInfo.txt")), "{\"blendShapesArray\":")
        << "the bad file stays as it was";
}

TEST_F(SaveSystemTest, AReSavedRecordLandsInItsOwnFolderAndKeepsTheFinishStagesStars)
{
    WriteInfo("Plate_01", R"({"blendShapesArray":[10.0,20.0],"mainColor":{"r":0.5,"g":0.5,"b":0.5,"a":1.0},"stars":2.5})");
    // The stored text has no plateName, so the record carries the name taken from its folder.
    // at(0) throws on an empty list, which fails the test instead of reading past the end.
    BlankInfo record = SaveSystem::LoadBlankInfoList().at(0);
    record.craftedPlateStatus = CraftedPlateStatus::SOLD;

    SaveSystem::ResaveBlankInfo(record);

    EXPECT_FALSE(FileSystem::Exists(Saves() / "blankInfo.txt")) << "no stray file beside the plate folders";
    const std::string text = FileSystem::ReadText(PlateFile("Plate_01", "blankInfo.txt")).value_or("");
    // Parsing the merged text gives back the same record, so the stars kept beside it do not
    // disturb reading.
    EXPECT_EQ(Json::Parse<BlankInfo>(text), record);
    EXPECT_NE(text.find("\"stars\":2.5"), std::string::npos) << text;
    // rfind with position 0 can match only at the start of the text, so a result of 0 means that
    // the text begins with these keys. The stars kept from the old text come after them.
    EXPECT_EQ(text.rfind(R"({"plateName":"Plate_01","remainingTime":0.0,)", 0), 0u) << "the record's keys first, in order";
}

TEST_F(SaveSystemTest, AReSaveOverUnreadableTextWritesTheRecordAlone)
{
    // There is nothing to merge from this text, so the result must equal the record's own JSON,
    // without any remains of the old content.
    WriteInfo("Plate_03", "garbage");
    BlankInfo record;
    record.plateName = "Plate_03";
    record.price = 5.0f;

    SaveSystem::ResaveBlankInfo(record);

    EXPECT_EQ(FileSystem::ReadText(PlateFile("Plate_03", "blankInfo.txt")), Json::ToText(record));
}

TEST_F(SaveSystemTest, AConvertedTextureIsAnExactCopyAtFullSize)
{
    // The surface includes coloured texels with alpha 0 and single-texel detail, so an averaged or
    // alpha-weighted copy would not compare equal.
    const auto surface = PaintSurface();

    const Texture2DPtr copy = SaveSystem::TextureToTexture2D(*surface);

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Size(), Vector2Int(2048, 2048));
    EXPECT_TRUE(copy->IsSRGB());
    EXPECT_TRUE(std::ranges::equal(copy->Pixels32(), surface->Pixels32()));
    EXPECT_TRUE(AllFiles().empty()) << "nothing written";
}

} // namespace
} // namespace voralind
