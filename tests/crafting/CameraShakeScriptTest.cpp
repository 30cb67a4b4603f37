// The stove's camera shake: every other call a jitter of at most 0.03 × magnitude on x
// and y around the saved position, in between the saved position itself.
#include "crafting/CameraShakeScript.h"

#include "platform/Core.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Calls the shake by hand and compares the camera's local position with the one saved earlier.
// Calls alternate: one puts the camera back, the next jitters it, and Returned tells which comes
// next. Since each jitter starts from the saved position, offsets never add up over thousands of
// calls. The rig sits away from the origin, so a mix-up of local and world positions would show as
// a large offset.
class CameraShakeScriptTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) {
            SceneObject* rig = engine.CreateObject("Rig");
            rig->GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
            camera = SceneObject::Create("Camera", &rig->GetTransform());
            camera->GetTransform().SetLocalPosition(home);
            shake = camera->AddComponent<CameraShakeScript>();
        });
    }
    Vector3 Offset() const { return camera->GetTransform().LocalPosition() - home; }

    const Vector3 home{0.2f, 1.5f, -3.0f};
    SceneObject* camera = nullptr;
    CameraShakeScript* shake = nullptr;
};

TEST_F(CameraShakeScriptTest, JittersEveryOtherCallWithinItsBoundsAndNeverInDepth)
{
    EXPECT_EQ(shake->InitialPosition(), home) << "saved when created";
    for (float magnitude : {1.0f, 2.5f, 0.0f}) {
        SCOPED_TRACE(magnitude);
        shake->SetCamInitialPosition();
        float largest = 0.0f;
        bool moved = false;
        for (int call = 0; call < 2000; ++call) {
            // Returned has to be read before the call, because Shake flips it: true means that
            // this call will jitter, false that it will put the camera back.
            const bool jitters = shake->Returned();
            shake->Shake(magnitude);
            const Vector3 offset = Offset();
            if (!jitters) {
                ASSERT_EQ(offset, Vector3(0.0f)) << "call " << call << " puts it back";
                continue;
            }
            // The small margin is for rounding, since the jitter is added to the saved position
            // and the test subtracts that position again.
            ASSERT_LE(std::fabs(offset.x), 0.03f * magnitude + 1e-6f) << call;
            ASSERT_LE(std::fabs(offset.y), 0.03f * magnitude + 1e-6f) << call;
            ASSERT_EQ(camera->GetTransform().LocalPosition().z, home.z) << call;
            largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
            moved = moved || offset != Vector3(0.0f);
        }
        // With magnitude 0 the jittering calls still happen, but their range is zero, so the
        // camera must never leave its place.
        EXPECT_EQ(moved, magnitude > 0.0f);
        if (magnitude > 0.0f) {
            // About 1000 jitters on two axes should come near the bound. At magnitude 2.5 the
            // bound is 0.075 and the largest must exceed 0.05.
            EXPECT_GT(largest, 0.02f * magnitude) << "the jitter uses its range";
        }
    }
}

TEST_F(CameraShakeScriptTest, TheFirstCallAfterAPauseReturnsToTheSavedPosition)
{
    shake->Shake(1.0f); // back home
    shake->Shake(1.0f); // jitter
    ASSERT_FALSE(shake->Returned());

    shake->Shake(1.0f);

    EXPECT_EQ(Offset(), Vector3(0.0f));
}

TEST_F(CameraShakeScriptTest, ANewSavedPositionIsTheNewCentre)
{
    const Vector3 moved{1.0f, 2.0f, 3.0f};
    camera->GetTransform().SetLocalPosition(moved);
    shake->SaveInitialPosition();
    // The camera is moved away after saving, so the next call shows that it returns to the saved
    // position and not to the current one.
    camera->GetTransform().SetLocalPosition({9.0f, 9.0f, 9.0f});

    shake->Shake(1.0f);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), moved);
    shake->Shake(1.0f);
    // Each axis may be off by 0.03, so the distance can reach the diagonal, 0.03 times the root of
    // 2, or about 0.042.
    EXPECT_LE(glm::length(camera->GetTransform().LocalPosition() - moved), 0.03f * std::sqrt(2.0f) + 1e-6f);
}

} // namespace
} // namespace voralind::testing
