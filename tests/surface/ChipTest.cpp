// The clay chip on the knife: it curls while the knife cuts, breaks off when fully
// curled, when the knife stops or when the stroke leaves the plate, and the broken-off
// copy falls away and is gone after a second.
#include "platform/Core.h"
#include "platform/render/MeshRenderer.h"
#include "surface/Chip.h"
#include "surface/Fall.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Drives a chip by moving its parent knife a chosen distance per frame, then reads the curl value,
// the material's _Cut and the number of Fall components in the scene. The cutting flags are
// statics of Chip, so they are reset before the scene is built and again after each test. Tests
// switch the flags with Cutting, then advance with MoveKnife, where a step of zero is a frame with
// a still knife.
class ChipTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Chip::ResetFlags();
        LoadScene([this](Engine& e) {
            knife = e.CreateObject("Knife");
            SceneObject* chipObject = e.CreateObject("Chip", &knife->GetTransform());
            SceneObject* curl = e.CreateObject("Curl", &chipObject->GetTransform());
            material = std::make_shared<Material>("Chip");
            // The test keeps this material to read _Cut from it; no mesh is needed for that.
            curl->AddComponent<MeshRenderer>(nullptr, material);
            chip = chipObject->AddComponent<Chip>();
        });
        Step();
    }
    void TearDown() override
    {
        Chip::ResetFlags();
        GameTest::TearDown();
    }
    void Cutting(bool on)
    {
        Chip::on_plate = on;
        Chip::on_segment = on;
        Chip::drawing = on;
    }
    // One frame with the knife moved by `step` along x.
    void MoveKnife(float step)
    {
        Transform& t = knife->GetTransform();
        t.SetPosition(t.Position() + Vector3(step, 0.0f, 0.0f));
        Step();
    }
    int FallingCount() { return int(FindObjectsOfType<Fall>().size()); }

    SceneObject* knife = nullptr;
    Chip* chip = nullptr;
    MaterialPtr material;
};

TEST_F(ChipTest, FastCuttingCurlsAtMostPointZeroFivePerFrameAndBreaksOffWhenFullyCurled)
{
    Cutting(true);
    MoveKnife(0.02f);
    float previous = chip->CutParameter();
    int frames = 1;
    while (FallingCount() == 0 && frames < 100) {
        MoveKnife(0.02f);
        ++frames;
        // In the frame the chip breaks off the curl value starts over, so the per-frame limit is
        // checked only before that.
        if (FallingCount() == 0) {
            EXPECT_LE(chip->CutParameter() - previous, 0.05f + 1e-6f);
            EXPECT_FLOAT_EQ(material->GetFloat("_Cut"), chip->CutParameter());
        }
        previous = chip->CutParameter();
    }
    EXPECT_EQ(FallingCount(), 1);
    // At no more than 0.05 per frame, a full curl of 1 takes at least 1 / 0.05 = 20 frames.
    EXPECT_GE(frames, 20);
    EXPECT_LT(chip->CutParameter(), 0.06f) << "a new chip starts";
}

TEST_F(ChipTest, AKnifeThatStopsBreaksTheChipOffAtOnce)
{
    Cutting(true);
    for (int i = 0; i < 5; ++i) {
        MoveKnife(0.01f);
    }
    ASSERT_GT(chip->CutParameter(), 0.0f);
    MoveKnife(0.0f);
    EXPECT_EQ(FallingCount(), 1);
    EXPECT_FLOAT_EQ(chip->CutParameter(), 0.0f);
}

TEST_F(ChipTest, LeavingThePlateWithAPartlyCurledChipBreaksItOff)
{
    Cutting(true);
    for (int i = 0; i < 5; ++i) {
        MoveKnife(0.01f);
    }
    // The other two flags stay set and the knife keeps moving, so leaving the plate is the only
    // cause left.
    Chip::on_plate = false;
    MoveKnife(0.01f);
    EXPECT_EQ(FallingCount(), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Cut"), 0.0f);
    // Nothing more falls while it stays off.
    MoveKnife(0.01f);
    EXPECT_EQ(FallingCount(), 1);
}

TEST_F(ChipTest, TheFallenChipHasItsOwnMaterialTumblesAwayAndIsGoneAfterASecond)
{
    Cutting(true);
    for (int i = 0; i < 5; ++i) {
        MoveKnife(0.01f);
    }
    chip->Fall();
    Step();
    std::vector<Fall*> falling = FindObjectsOfType<Fall>();
    ASSERT_EQ(falling.size(), 1u);
    SceneObject& debris = falling[0]->GameObject();
    // Without a Chip of its own the copy cannot curl and shed further pieces.
    EXPECT_EQ(debris.GetComponent<Chip>(), nullptr);
    EXPECT_NE(debris.GetComponentInChildren<Renderer>(true)->SharedMaterial(), material);
    EXPECT_FLOAT_EQ(debris.GetTransform().LocalScale().y, -Chip::FallenScale);
    const Vector3 start = debris.GetTransform().Position();
    Cutting(false);
    Game().StepSeconds(0.5f);
    ASSERT_EQ(FallingCount(), 1);
    EXPECT_GT(glm::length(falling[0]->GameObject().GetTransform().Position() - start), 0.0f);
    // Together with the half second above this makes 1.1 s, just past the one-second life.
    Game().StepSeconds(0.6f);
    EXPECT_EQ(FallingCount(), 0);
}

TEST_F(ChipTest, ChangeColorTintsTheSharedChipMaterial)
{
    Chip::_color = {0.9f, 0.8f, 0.7f, 0.0f};
    chip->ChangeColor();
    EXPECT_EQ(material->GetColor("_Albedo"), Chip::_color);
    // The colour is static, so it is put back for the tests that follow.
    Chip::_color = Color::White();
}

} // namespace
} // namespace voralind::testing
