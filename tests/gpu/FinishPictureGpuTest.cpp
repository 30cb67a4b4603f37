// The finished-plate picture the finish stage takes in the real workshop, rendered by
// the OpenGL ES renderer: the molded plate whole in the middle of the 256 × 171 frame,
// on a clear background with nothing of the room in it.
#include "crafting/CameraViewCapturer.h"
#include "crafting/FinishPlateSaver.h"
#include "crafting/FinishState.h"
#include "platform/assets/AssetLoading.h"
#include "platform/render/PngCodec.h"
#include "platform/render/gl/GlRenderDevice.h"
#include "platform/storage/FileSystem.h"
#include "scenes/WorkshopLayout.h"
#include "tests/crafting/WorkshopPlay.h"

namespace voralind::testing {
namespace {

class FinishPictureGpuTest : public WorkshopPlay {
protected:
    void SetUp() override
    {
        WorkshopPlay::SetUp();
        _device = CreateHeadlessRenderDevice();
        ASSERT_FALSE(_device->IsNull()) << "needs OpenGL ES 3.0 through EGL (Mesa's software rasteriser will do)";
        _device->Attach(GetEngine());
    }
    void TearDown() override
    {
        if (_device) {
            _device->Detach();
        }
        WorkshopPlay::TearDown();
        _device.reset();
    }

    std::unique_ptr<RenderDevice> _device;
};

TEST_F(FinishPictureGpuTest, ThePictureShowsTheWholePlateAlone)
{
    Load();
    PlateMesh().Material()->SetFloat("_heat", 0.0f);
    // Molded to the design's form, as the plate is when it is finished.
    SkinnedMeshRenderer& mesh = PlateMesh();
    const std::vector<float> weights = Assets::MeshDefaultWeights("Meshes/Plate.glb");
    for (size_t i = 0; i < weights.size(); ++i) {
        mesh.SetBlendShapeWeight(int(i), i == 0 ? 0.0f : weights[i]);
    }
    Step();
    auto* finish = FindObjectOfType<FinishState>(true);
    Manager().Params()->SetStars(3.0f);
    Manager().StateMachine()->SetCurrent(finish);
    finish->Enter(Manager().Params());
    FindObjectOfType<FinishPlateSaver>(true)->WaitForWrites(); // written on workers

    const std::optional<DecodedImage> picture =
        PngCodec::DecodeFile(_saveFolder.Path() / "Resources/Saves/Plate_Test/finishPlate.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 256);
    ASSERT_EQ(picture->height, 171);
    auto at = [&](int x, int y) { return picture->pixels[size_t(y) * 256 + size_t(x)]; };
    EXPECT_EQ(at(128, 85).a, 255) << "the plate in the middle";
    int plate = 0;
    for (const Color32& p : picture->pixels) {
        plate += p.a > 0 ? 1 : 0;
    }
    EXPECT_GT(plate, 256 * 171 / 3) << "it fills a good part of the frame";
    // Nothing at the edges: the plate is whole and nothing else was drawn.
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(at(x, 0).a, 0) << x;
        EXPECT_EQ(at(x, 170).a, 0) << x;
    }
    for (int y = 0; y < 171; ++y) {
        EXPECT_EQ(at(0, y).a, 0) << y;
        EXPECT_EQ(at(255, y).a, 0) << y;
    }
}

// At the start the stage takes one throwaway picture, so the driver's first-use work is
// done while the scene loads; nobody sees it and nothing is saved.
TEST_F(FinishPictureGpuTest, TheWarmUpPictureLeavesNoTrace)
{
    Load();
    auto* capturer = FindObjectOfType<CameraViewCapturer>(true);
    ASSERT_NE(capturer, nullptr);
    SceneObject* plate = FindObjectByName("Plate");
    EXPECT_EQ(capturer->Plate(), plate) << "the plate was photographed";
    EXPECT_FALSE(capturer->GameObject().ActiveSelf()) << "the capture camera is off again";
    const Vector3 wheel = WorkshopLayout::PlatePosition;
    EXPECT_NEAR(glm::length(plate->GetTransform().Position() - wheel), 0.0f, 1e-5f) << "back on the wheel";
    const MaterialPtr material = PlateMesh().Material();
    EXPECT_EQ(material->GetTexture("_MainTex")->Width(), 2048) << "its own textures";
    EXPECT_EQ(material->GetTexture("_HeightTex")->Width(), 2048);
    EXPECT_FALSE(FileSystem::Exists(_saveFolder.Path() / "Resources/Saves/Plate_Test"));
    EXPECT_EQ(_log.Count(LogLevel::Warning) + _log.Count(LogLevel::Error), 0);
}

// The stage begins while the clay still glows from the stove; the picture is taken as if
// cool, and the glow goes on fading on screen.
TEST_F(FinishPictureGpuTest, ThePictureIsTakenWithoutTheStovesGlow)
{
    Load();
    Step();
    auto* finish = FindObjectOfType<FinishState>(true);
    Manager().Params()->SetStars(3.0f);
    Manager().StateMachine()->SetCurrent(finish);
    const std::filesystem::path file = _saveFolder.Path() / "Resources/Saves/Plate_Test/finishPlate.png";
    auto take = [&](float heat) {
        PlateMesh().Material()->SetFloat("_heat", heat);
        finish->Enter(Manager().Params());
        FindObjectOfType<FinishPlateSaver>(true)->WaitForWrites();
        const std::optional<std::string> bytes = FileSystem::ReadText(file);
        EXPECT_TRUE(bytes);
        return bytes.value_or("");
    };
    const TexturePtr mainTex = PlateMesh().Material()->GetTexture("_MainTex");
    const TexturePtr heightTex = PlateMesh().Material()->GetTexture("_HeightTex");
    const std::string cool = take(0.0f);
    const std::string hot = take(1.0f);
    EXPECT_FALSE(cool.empty());
    EXPECT_EQ(hot, cool) << "the glow shows in the picture";
    EXPECT_FLOAT_EQ(PlateMesh().Material()->GetFloat("_heat"), 1.0f) << "the plate keeps glowing on screen";
    // The picture is painted with the saved copies; the plate on screen keeps its own.
    EXPECT_EQ(PlateMesh().Material()->GetTexture("_MainTex"), mainTex);
    EXPECT_EQ(PlateMesh().Material()->GetTexture("_HeightTex"), heightTex);
}

} // namespace
} // namespace voralind::testing
