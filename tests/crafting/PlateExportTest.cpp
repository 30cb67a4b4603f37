// A finished plate saved the way the finish stage saves it (its folder, its info record,
// its two paint textures and the capture camera's picture) and read back as the store
// scene reads it. No GPU here: the picture is blank; tests/gpu shows a real one.
#include "crafting/CameraViewCapturer.h"
#include "crafting/FinishPlateInfo.h"
#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/FileSystem.h"
#include "progress/SaveSystem.h"
#include "surface/PaintingObject.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Saves a finished plate through SaveSystem and reads it back, checking both the files on disk and
// what the loading calls return. SetUp builds a plate with paintable textures and an inactive
// capture camera; the tests change the textures, create the plate's folder, write the record and
// pictures, and then decode the files with PngCodec. PlateFile points into the folder Plate_02, so
// a test must save under that name for its checks to find the files.
class PlateExportTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) {
            SceneObject* plate = engine.CreateObject("Plate");
            plate->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>("Plate"));
            surface = plate->AddComponent<PaintingObject>();
            surface->CreateTextures(2048, 2048, {0.93f, 0.80f, 0.70f, 0.0f});
            SceneObject* capture = engine.CreateObject("Capture Camera");
            capture->AddComponent<Camera>();
            capture->SetActive(false);
            capturer = capture->AddComponent<CameraViewCapturer>();
        });
    }
    std::filesystem::path PlateFile(std::string_view file) const
    {
        // An empty file name gives the folder itself, which the second test uses to list its
        // files.
        return _saveFolder.Path() / "Resources" / "Saves" / "Plate_02" / file;
    }

    PaintingObject* surface = nullptr;
    CameraViewCapturer* capturer = nullptr;
};

TEST_F(PlateExportTest, TheFinishedPlateIsSavedAndReadBack)
{
    // A stroke of paint and a cut, so the pictures are not flat.
    surface->MainTex()->SetPixels32({0, 0, 8, 8}, std::vector<Color32>(64, Color32{200, 30, 30, 255}));
    // The last 8 × 8 block of the 2048 × 2048 texture, so the cut ends up in the final pixel of
    // the picture that is read back.
    surface->NormalTex()->SetPixels32({2040, 2040, 8, 8}, std::vector<Color32>(64, Color32{0, 0, 0, 255}));
    const FinishPlateInfo record{{0.0f, 100.0f, 42.5f}, {1.0f, 0.9f, 0.8f, 1.0f}, 2.5f};
    const std::string name = "Plate_02";

    SaveSystem::CreateFolder(name);
    SaveSystem::Save(name, Json::ToText(record));
    SaveSystem::ExportTexture(*surface->MainTex(), name, SaveSystem::ClayTextureType::Main);
    SaveSystem::ExportTexture(*surface->NormalTex(), name, SaveSystem::ClayTextureType::Height);
    // 256 is the width asked for; the picture comes out 256 × 171, not square.
    const Texture2DPtr picture = capturer->GetCapture(256);
    ASSERT_TRUE(picture);
    SaveSystem::ExportFinishPlateTexture(*picture, name);

    // Compared as text, so key order, the missing spaces and the .0 on whole numbers are part of
    // the saved format.
    EXPECT_EQ(FileSystem::ReadText(PlateFile("blankInfo.txt")),
              R"({"blendShapesArray":[0.0,100.0,42.5],"mainColor":{"r":1.0,"g":0.9,"b":0.8,"a":1.0},"stars":2.5})");
    const std::optional<DecodedImage> main = PngCodec::DecodeFile(PlateFile("mainTex.png"));
    const std::optional<DecodedImage> height = PngCodec::DecodeFile(PlateFile("heightTex.png"));
    const std::optional<DecodedImage> finish = PngCodec::DecodeFile(PlateFile("finishPlate.png"));
    ASSERT_TRUE(main && height && finish);
    EXPECT_EQ(Vector2Int(main->width, main->height), Vector2Int(512, 512));
    EXPECT_EQ(Vector2Int(height->width, height->height), Vector2Int(512, 512));
    EXPECT_EQ(Vector2Int(finish->width, finish->height), Vector2Int(256, 171));
    // 2048 to 512 is a factor of 4, so the 8 × 8 block of paint becomes 2 × 2: pixels 0 and 1 are
    // paint and pixel 3 is already clay.
    EXPECT_EQ(main->pixels[0], (Color32{200, 30, 30, 255})) << "the paint, a quarter the size";
    EXPECT_EQ(main->pixels[3], Color32::FromColor({0.93f, 0.80f, 0.70f, 0.0f})) << "the clay around it";
    EXPECT_EQ(height->pixels.back(), (Color32{0, 0, 0, 255})) << "the cut";
    EXPECT_EQ(height->pixels[0], (Color32{255, 255, 255, 0})) << "the uncut surface";

    // The store scene: the record (named after its folder) and the pictures.
    const std::vector<BlankInfo> records = SaveSystem::LoadBlankInfoList();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].plateName, name);
    EXPECT_EQ(records[0].blendShapesArray, record.blendShapesArray);
    EXPECT_EQ(records[0].mainColor, record.mainColor);
    // The stars are not taken from the store's BlankInfo; the same saved text is parsed again as
    // FinishPlateInfo to get them.
    EXPECT_EQ(Json::Parse<FinishPlateInfo>(SaveSystem::Load(name).value_or(""))->stars, 2.5f) << "the gallery's stars";
    const Texture2DPtr mainBack = SaveSystem::ImportTexture(name, SaveSystem::ClayTextureType::Main);
    const Texture2DPtr finishBack = SaveSystem::ImportTexture(name, SaveSystem::ClayTextureType::Finish);
    ASSERT_TRUE(mainBack && finishBack);
    // The picture returns at its saved size; nothing scales it back up to 2048.
    EXPECT_EQ(mainBack->Size(), Vector2Int(512, 512));
    EXPECT_EQ(finishBack->Size(), Vector2Int(256, 171));
    EXPECT_EQ(SaveSystem::getFinishedPlateNames(), std::vector<std::string>{name});
}

TEST_F(PlateExportTest, FinishingTheSamePlateAgainOverwritesItsFiles)
{
    const std::string name = "Plate_02";
    SaveSystem::CreateFolder(name);
    SaveSystem::Save(name, Json::ToText(FinishPlateInfo{{}, {}, 1.0f}));
    SaveSystem::ExportTexture(*surface->MainTex(), name, SaveSystem::ClayTextureType::Main);

    surface->MainTex()->Clear(Color32{10, 20, 30, 255});
    // The folder exists already, so this call must leave it usable and not make a second one.
    SaveSystem::CreateFolder(name);
    SaveSystem::Save(name, Json::ToText(FinishPlateInfo{{}, {}, 3.0f}));
    SaveSystem::ExportTexture(*surface->MainTex(), name, SaveSystem::ClayTextureType::Main);

    EXPECT_EQ(Json::Parse<FinishPlateInfo>(SaveSystem::Load(name).value_or(""))->stars, 3.0f);
    // The texture was cleared to one colour, so scaling does not change it and any pixel would do.
    EXPECT_EQ(PngCodec::DecodeFile(PlateFile("mainTex.png"))->pixels[100], (Color32{10, 20, 30, 255}));
    EXPECT_EQ(SaveSystem::getFinishedPlateNames().size(), 1u);
    // The two are blankInfo.txt and mainTex.png: this test writes no height map and no finish
    // picture.
    EXPECT_EQ(FileSystem::ListFiles(PlateFile("")).size(), 2u) << "no temporary files left behind";
}

} // namespace
} // namespace voralind::testing
