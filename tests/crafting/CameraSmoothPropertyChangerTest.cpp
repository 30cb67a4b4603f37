// The field-of-view easing counts 50 steps of 0.01 s, each at least one frame, at any
// frame rate: 50 frames at 60 or 10 frames a second, 150 at 240 (a wait of 0.01 s is
// three frames of 1/240 s there).
#include "crafting/CameraSmoothPropertyChanger.h"

#include "platform/Core.h"
#include "platform/render/Camera.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// The field of view after the easing's steps, as the easing computes them.
float EasedFieldOfView(float from, float to, int steps = 50)
{
    // The share in step i is i / 50, from 0 up to 49 / 50, and is taken of what is left. From 60
    // to 30 the values run 60, 59.4, 58.224 and so on. The share never becomes 1, so a tiny
    // remainder is left at the end.
    float fov = from;
    for (int i = 0; i < steps; ++i) {
        fov = Mathf::Lerp(fov, to, float(i) * 0.01f / 0.5f);
    }
    return fov;
}

// framesPerStep is the wait of 0.01 s in frames, rounded up: at 1/240 s it is 2.4 frames, so 3.
struct FrameRate {
    float frameTime;
    int framesPerStep;
};

class CameraSmoothPropertyChangerTest : public GameTest, public ::testing::WithParamInterface<FrameRate> {
protected:
    HeadlessGameDef Def() const override
    {
        HeadlessGameDef def;
        // The frame length comes from the test parameter, so each test in this fixture runs once
        // for every rate in the list at the end.
        def.fixedDeltaSeconds = GetParam().frameTime;
        return def;
    }
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) {
            SceneObject* camera = engine.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            mainCamera = camera->AddComponent<Camera>();
            mainCamera->SetFieldOfView(60.0f);
            // The changer is on an object without a camera, so it has to find the main camera by
            // itself.
            changer = engine.CreateObject("Lens")->AddComponent<CameraSmoothPropertyChanger>();
        });
    }
    // Frames stepped until the easing is over (at most 1000).
    int FramesUntilDone()
    {
        int frames = 0;
        while (changer->IsEasing() && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }

    Camera* mainCamera = nullptr;
    CameraSmoothPropertyChanger* changer = nullptr;
};

// Follows a whole easing from 60 to 30 degrees, checking the first three steps one by one, then
// the total number of frames, the end value and the rest afterwards.
TEST_P(CameraSmoothPropertyChangerTest, EasesInFiftyStepsWhateverTheFrameRate)
{
    const int framesPerStep = GetParam().framesPerStep;
    EXPECT_EQ(changer->TargetCamera(), mainCamera) << "the main camera when none is set";
    changer->SetNewProperties(CameraProperties(30.0f));
    EXPECT_EQ(mainCamera->FieldOfView(), 60.0f) << "the first step moves nothing";

    // Each step takes the step's share (step / 50) of what is left.
    std::vector<float> expected;
    for (int i = 1; i <= 3; ++i) {
        // The call that starts the easing already does step 0, whose share is zero. After i waits
        // i + 1 steps are done, so the first value to expect is 59.4 and not 60.
        expected.push_back(EasedFieldOfView(60.0f, 30.0f, i + 1));
    }
    std::vector<float> seen;
    int frames = 0;
    while (changer->IsEasing() && frames < 1000) {
        Step();
        ++frames;
        // The view changes only when a wait is over, so it is read on the last frame of each one:
        // frames 3, 6 and 9 at 240 frames a second.
        if (frames % framesPerStep == 0 && seen.size() < expected.size()) {
            seen.push_back(mainCamera->FieldOfView());
        }
    }

    EXPECT_EQ(frames, 50 * framesPerStep) << "50 waits of 0.01 s, each at least a frame";
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i], expected[i]) << "step " << i + 1;
    }
    EXPECT_NEAR(mainCamera->FieldOfView(), EasedFieldOfView(60.0f, 30.0f), 1e-4f);
    EXPECT_NEAR(mainCamera->FieldOfView(), 30.0f, 0.01f);
    const float last = mainCamera->FieldOfView();
    Step(10);
    EXPECT_EQ(mainCamera->FieldOfView(), last) << "and then it rests";
}

TEST_P(CameraSmoothPropertyChangerTest, ANewSettingReplacesTheOneUnderWay)
{
    changer->SetNewProperties(CameraProperties(30.0f));
    Step(10);
    const float midway = mainCamera->FieldOfView();
    ASSERT_LT(midway, 60.0f);

    changer->SetNewProperties(CameraProperties(90.0f));

    // The count starts again at the full 50 steps, whatever the first easing had done. The end
    // value is worked out from midway, so it would be missed if the first easing kept running or
    // the second began at 60.
    EXPECT_EQ(FramesUntilDone(), 50 * GetParam().framesPerStep);
    EXPECT_NEAR(mainCamera->FieldOfView(), EasedFieldOfView(midway, 90.0f), 1e-4f);
}

std::string FrameRateName(const ::testing::TestParamInfo<FrameRate>& rate)
{
    // Googletest allows only letters, digits and underscores in these names. Rounding is needed
    // because 1 divided by the float frame time may fall just below the whole rate and be cut to
    // one less.
    return std::to_string(int(std::lround(1.0f / rate.param.frameTime))) + "Fps";
}
// Steps are counted, not seconds: at 10 frames a second each wait still costs a whole frame, so
// the easing lasts 5 s there, against about 0.83 s at 60 and 0.625 s at 240.
INSTANTIATE_TEST_SUITE_P(FrameRates, CameraSmoothPropertyChangerTest,
                         ::testing::Values(FrameRate{1.0f / 60.0f, 1}, FrameRate{1.0f / 10.0f, 1},
                                           FrameRate{1.0f / 240.0f, 3}),
                         FrameRateName);

TEST(CameraSmoothPropertyChangerAloneTest, AnAuthoredCameraIsEasedAndWithoutAnyItWarns)
{
    HeadlessGame game;
    LogCapture log;
    Camera* other = nullptr;
    CameraSmoothPropertyChanger* changer = nullptr;
    game.GetEngine().RegisterScene(0, "test", [&](Engine& engine) {
        changer = engine.CreateObject("Lens")->AddComponent<CameraSmoothPropertyChanger>();
        // This camera has no MainCamera tag, so the changer does not pick it up by itself and the
        // first call finds none.
        other = engine.CreateObject("Capture")->AddComponent<Camera>();
    });
    game.LoadScene(0);

    changer->SetNewProperties(CameraProperties(20.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No camera to change the view of: Lens"));
    EXPECT_FALSE(changer->IsEasing());

    changer->SetCamera(other);
    changer->SetNewProperties(CameraProperties(20.0f));
    // 50 frames are enough only while a frame is at least as long as the wait of 0.01 s.
    game.Step(50);
    EXPECT_NEAR(other->FieldOfView(), 20.0f, 0.02f);
}

} // namespace
} // namespace voralind::testing
