// The wheel's spinning parts: speed from the curve, the cycle, the rotation space.
#include "crafting/RollPotterWheel.h"
#include "platform/Core.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

class RollPotterWheelTest : public GameTest {
protected:
    RollPotterWheel* Build(Vector3 tilt = Vector3(0.0f))
    {
        RollPotterWheel* wheel = nullptr;
        LoadScene([&](Engine& e) {
            SceneObject* head = e.CreateObject("Head");
            head->GetTransform().SetEulerAngles(tilt);
            wheel = head->AddComponent<RollPotterWheel>();
        });
        return wheel;
    }
    // The part's turn about world y, in degrees, seen from a point on its local x axis.
    static float Heading(const Transform& t)
    {
        const Vector3 x = t.TransformDirection({1.0f, 0.0f, 0.0f});
        return std::atan2(x.z, x.x) * Mathf::Rad2Deg;
    }
};

TEST_F(RollPotterWheelTest, TurnsCurveTimesAngleTimesFortyDegreesASecond)
{
    RollPotterWheel* wheel = Build();
    wheel->SetAngle(1);
    wheel->SetCurve(AnimationCurve::Constant(0.0f, 1.0f, 0.5f)); // 20° a second
    Step(60);
    EXPECT_NEAR(std::fabs(Heading(wheel->GetTransform())), 20.0f, 0.05f);
    EXPECT_NEAR(wheel->TimePassed(), 1.0f, 1e-3f);
}

TEST_F(RollPotterWheelTest, TheCurveIsReadOverTheCycleWhichStartsAgain)
{
    RollPotterWheel* wheel = Build();
    wheel->SetAngle(1);
    wheel->SetCycleTime(1.0f);
    wheel->SetCurve(AnimationCurve::Steps({{0.0f, 1.0f}, {0.5f, 0.0f}})); // turns only in the first half
    Step(30);
    const float half = Heading(wheel->GetTransform());
    EXPECT_NEAR(std::fabs(half), 20.0f, 0.8f);
    Step(31);
    EXPECT_NEAR(Heading(wheel->GetTransform()), half, 0.8f) << "the second half stands still";
    EXPECT_LT(wheel->TimePassed(), 0.05f) << "a new cycle";
    Step(29);
    EXPECT_NEAR(std::fabs(Heading(wheel->GetTransform())), 40.0f, 1.5f);
}

TEST_F(RollPotterWheelTest, SpinsAboutItsOwnAxisOrTheWorldsAndStopsWhenDisabled)
{
    RollPotterWheel* wheel = Build({90.0f, 0.0f, 0.0f}); // its own y lies along world z
    wheel->SetAngle(9);
    wheel->SetSpace(Space::Self);
    Step(10);
    const Vector3 up = wheel->GetTransform().Up();
    EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-4f) << "turning about its own y keeps that axis";
    wheel->SetSpace(Space::World);
    Step(10);
    EXPECT_LT(std::fabs(wheel->GetTransform().Up().z), 0.99f) << "about world y the own axis moves";
    wheel->SetEnabled(false);
    const Quaternion stopped = wheel->GetTransform().Rotation();
    Step(10);
    EXPECT_EQ(wheel->GetTransform().Rotation(), stopped);
}

} // namespace
} // namespace voralind::testing
