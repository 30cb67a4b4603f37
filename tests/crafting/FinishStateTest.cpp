// The finish stage in the real workshop, entered as baking enters it: the plate saved
// into its design's folder, the order's stars rounded up, the presentation's move, spin
// and fade, and the store scene loaded at the end. No GPU here: the capture is a blank
// picture of the right size (tests/gpu shows a real one).
//
// Ideas for future tests: the sparkles' particles around the arriving plate; a craft
// whose plate has no paint surface.
#include "crafting/FinishPlateSaver.h"
#include "crafting/FinishState.h"
#include "crafting/ResultStarsScript.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/FileSystem.h"
#include "progress/SaveSystem.h"
#include "tests/crafting/WorkshopPlay.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace voralind::testing {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class FinishStateTest : public WorkshopPlay {
protected:
    FinishState& Finish() { return *FindObjectOfType<FinishState>(true); }
    SceneObject& Plate() { return *FindObjectByName("Plate"); }
    Transform& Pose(const char* name) { return FindObjectByName(name)->GetTransform(); }
    std::filesystem::path PlateFile(std::string_view file) const
    {
        return _saveFolder.Path() / "Resources" / "Saves" / "Plate_Test" / file;
    }

    // The craft as baking leaves it, then into the finish stage as the machine enters it.
    void EnterFinish(float stars, int money)
    {
        Manager().Params()->SetStars(stars);
        Manager().Params()->AddMoney(money);
        Manager().StateMachine()->SetCurrent(&Finish());
        Finish().Enter(Manager().Params());
    }
    // The export's files are written on workers; this waits until they are on disk.
    void WaitForPlateFiles() { FindObjectOfType<FinishPlateSaver>(true)->WaitForWrites(); }
    // Steps until the engine has loaded another scene (or `seconds` pass); the seconds taken.
    double StepUntilTheStore(double seconds)
    {
        const double start = GetEngine().Time();
        while (GetEngine().ActiveSceneIndex() == WorkshopSceneIndex && GetEngine().Time() - start < seconds) {
            Step();
        }
        return GetEngine().Time() - start;
    }
};

TEST_F(FinishStateTest, ThePlateIsSavedIntoItsDesignsFolder)
{
    Load();
    const std::vector<float> weights = PlateMesh().BlendShapeWeights();
    EnterFinish(2.5f, 45);
    // Written meanwhile, not in the stage's first frame: a few frames on, they are on disk.
    FinishPlateSaver* saver = FindObjectOfType<FinishPlateSaver>(true);
    ASSERT_TRUE(saver->IsWriting());
    for (int frame = 0; frame < 120 && saver->IsWriting(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    ASSERT_FALSE(saver->IsWriting()) << "the saver noticed the files were written";

    // The record: the mesh's weights, the material's colour and the unrounded stars.
    const std::optional<std::string> text = FileSystem::ReadText(PlateFile("blankInfo.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, Json::ToText(FinishPlateInfo{weights, Color::White(), 2.5f}));
    EXPECT_NE(text->find("\"blendShapesArray\":["), std::string::npos);
    EXPECT_NE(text->find("\"mainColor\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0}"), std::string::npos);
    EXPECT_NE(text->find("\"stars\":2.5"), std::string::npos);
    // The pictures: both paint textures at a quarter of 2048, and the capture.
    const std::optional<DecodedImage> main = PngCodec::DecodeFile(PlateFile("mainTex.png"));
    const std::optional<DecodedImage> height = PngCodec::DecodeFile(PlateFile("heightTex.png"));
    const std::optional<DecodedImage> finish = PngCodec::DecodeFile(PlateFile("finishPlate.png"));
    ASSERT_TRUE(main && height && finish);
    EXPECT_EQ(Vector2Int(main->width, main->height), Vector2Int(512, 512));
    EXPECT_EQ(Vector2Int(height->width, height->height), Vector2Int(512, 512));
    EXPECT_EQ(Vector2Int(finish->width, finish->height), Vector2Int(256, 171));
    EXPECT_EQ(main->pixels[0], Color32::FromColor(design.FillColor())) << "the unpainted clay";
    EXPECT_EQ(SaveSystem::getFinishedPlateNames(), std::vector<std::string>{"Plate_Test"});
    EXPECT_EQ(Finish().PlateSaver()->ViewCapturer()->Plate(), &Plate()) << "the capturer was given the plate";
}

TEST_F(FinishStateTest, TheOrderGetsTheStarsRoundedUpAndTheCoins)
{
    const struct {
        float stars;
        int32_t whole;
    } cases[] = {{2.5f, 3}, {1.0f, 1}, {1.01f, 2}, {2.0f, 2}, {3.0f, 3}};
    for (const auto& c : cases) {
        Load();
        EnterFinish(c.stars, 40);
        EXPECT_EQ(MegaGameData::PlateInfo()->Stars, c.whole) << c.stars;
        EXPECT_EQ(MegaGameData::PlateInfo()->PlateMoney, 40) << c.stars;
        WaitForPlateFiles();
        const std::optional<FinishPlateInfo> record =
            Json::Parse<FinishPlateInfo>(SaveSystem::Load("Plate_Test").value_or(""));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->stars, c.stars) << "the record keeps the stars as they were";
    }
}

TEST_F(FinishStateTest, TheResultShowsTheRoundedStars)
{
    Load();
    EnterFinish(2.5f, 30);
    auto* result = Finish().ResultStars()->GetComponent<ResultStarsScript>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->GameObject().ActiveInHierarchy());
    EXPECT_EQ(result->Stars(), 3.0f);
    Step(int(3.0f / Frame));
    for (int i = 0; i < ResultStarsScript::StarCount; ++i) {
        EXPECT_TRUE(result->StarObject(i)->GetComponent<Animator>()->Enabled()) << "star " << i;
    }
}

TEST_F(FinishStateTest, ThePlateIsBackInItsPresentationPoseAfterTheCapture)
{
    Load();
    EnterFinish(2.0f, 20);
    // The first frame of the move ran before the capture: the plate must be where it put it.
    const Vector3 expected = glm::mix(Pose("Finish Start").Position(), Pose("Finish End").Position(), Frame);
    const Vector3 at = Plate().GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-5f);
    EXPECT_NEAR(at.y, expected.y, 1e-5f);
    EXPECT_NEAR(at.z, expected.z, 1e-5f);
    const Quaternion start = Pose("Finish Start").Rotation();
    EXPECT_GT(std::fabs(glm::dot(Plate().GetTransform().Rotation(), start)), 0.999f) << "barely turned yet";
    EXPECT_FALSE(FindObjectByName("Capture Camera")) << "the capture camera is off again";
}

TEST_F(FinishStateTest, ThePlateMovesThenSpinsAboutItsOwnAxis)
{
    Load();
    EnterFinish(3.0f, 50);
    const Vector3 from = Pose("Finish Start").Position();
    const Vector3 to = Pose("Finish End").Position();
    const double entered = GetEngine().Time();
    Step(29);
    EXPECT_NEAR(Finish().PassedTime(), 0.5f, 1.5f * Frame);
    EXPECT_LT(glm::distance(Plate().GetTransform().Position(), glm::mix(from, to, Finish().PassedTime())), 1e-5f)
        << "along the way by the share of the time passed";
    EXPECT_FALSE(FindObjectByName("Finish Sparkles")->GetComponent<ParticleSystem>()->IsPlaying());

    while (Finish().TotalTime() == FinishState::MoveSeconds && GetEngine().Time() - entered < 2.0) {
        Step();
    }
    EXPECT_NEAR(GetEngine().Time() - entered, 1.0 + Frame, 1.5 * Frame) << "a frame past its second";
    EXPECT_EQ(Finish().TotalTime(), FinishState::SpinSeconds);
    EXPECT_LT(glm::distance(Plate().GetTransform().Position(), to), 1e-5f);
    EXPECT_TRUE(FindObjectByName("Finish Sparkles")->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(FindObjectByName("Finish Flecks")->GetComponent<ParticleSystem>()->IsPlaying());

    // Each frame turns it 2·atan(0.5·dt) about its own z, which stays where it points.
    const Quaternion before = Plate().GetTransform().Rotation();
    const Vector3 axis = before * Vector3(0.0f, 0.0f, 1.0f);
    Step(30);
    const Quaternion after = Plate().GetTransform().Rotation();
    EXPECT_GT(glm::dot(axis, after * Vector3(0.0f, 0.0f, 1.0f)), 0.99999f);
    const float turned = glm::angle(glm::inverse(before) * after);
    EXPECT_NEAR(turned, 30.0f * 2.0f * std::atan(0.5f * Frame), 1e-3f) << "about half a radian in half a second";
    EXPECT_EQ(Plate().GetTransform().Position(), to) << "it spins in place";
}

TEST_F(FinishStateTest, TheFadeIsAQuarterInAtHalfItsTimeAndTheStoreFollows)
{
    EXPECT_FLOAT_EQ(FinishState::FadeAlpha(0.5f), 0.25f);
    EXPECT_EQ(FinishState::FadeAlpha(0.0f), 0.0f);
    EXPECT_EQ(FinishState::FadeAlpha(1.2f), 1.0f) << "its last frame runs past the end";

    Load();
    EnterFinish(2.0f, 30);
    Image* fade = Finish().FadeImage();
    ASSERT_NE(fade, nullptr);
    const double entered = GetEngine().Time();
    while (!Finish().IsFading() && GetEngine().Time() - entered < 6.0) {
        EXPECT_EQ(fade->Color().a, 0.0f) << "clear while the plate moves and spins";
        Step();
    }
    ASSERT_TRUE(Finish().IsFading());
    // Move and spin each run a frame past their 1 s and 3 s.
    EXPECT_NEAR(GetEngine().Time() - entered, 4.0 + 2.0 * Frame, 2.5 * Frame);
    Step(8); // the fade's first frame was the one it started in: 9 frames, 0.15 s
    EXPECT_NEAR(Finish().PassedTime(), 0.15f, 1e-5f);
    EXPECT_NEAR(fade->Color().a, 0.25f, 1e-4f);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), WorkshopSceneIndex);

    const double fadeTime = StepUntilTheStore(2.0);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
    EXPECT_NEAR(fadeTime, 0.15 + 2.0 * Frame, 2.5 * Frame) << "the rest of the fade, one frame past it";
    EXPECT_EQ(GameManager::Instance(), nullptr) << "the craft went with the workshop";
}

TEST_F(FinishStateTest, WithoutAnOrderThePlateIsStillSavedAndPresented)
{
    Load();
    MegaGameData::SetPlateInfo(nullptr);
    EnterFinish(2.5f, 30);
    WaitForPlateFiles();
    EXPECT_TRUE(FileSystem::Exists(PlateFile("blankInfo.txt")));
    EXPECT_TRUE(FileSystem::Exists(PlateFile("finishPlate.png")));
    EXPECT_EQ(MegaGameData::PlateInfo(), nullptr) << "no order record is written";
    EXPECT_LT(StepUntilTheStore(6.0), 5.0);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), StoreSceneIndex);
}

TEST_F(FinishStateTest, AnotherNextDuringThePresentationChangesNothing)
{
    Load();
    EnterFinish(2.5f, 30);
    WaitForPlateFiles();
    const std::optional<std::string> saved = FileSystem::ReadText(PlateFile("blankInfo.txt"));
    Step(10);
    Manager().Next();
    WaitForPlateFiles();
    EXPECT_EQ(FileSystem::ReadText(PlateFile("blankInfo.txt")), saved);
    EXPECT_EQ(MegaGameData::PlateInfo()->Stars, 3);
    EXPECT_LT(StepUntilTheStore(6.0), 5.0) << "the presentation goes on to the store";
}

} // namespace
} // namespace voralind::testing
