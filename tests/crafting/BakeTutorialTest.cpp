// The bake hint: shown for order numbers up to 14, never from 15 on.
#include "crafting/BakeTutorial.h"
#include "platform/Animation.h"
#include "platform/Core.h"
#include "progress/MegaGameData.h"
#include "tests/support/GameTest.h"

#include <vector>

namespace voralind::testing {
namespace {

// Checks the gate of the bake hint against the number of completed orders. StartWithOrder stores
// the number in MegaGameData, builds a scene with a hint object and a switched-off animator, and
// steps one frame. The tests then read ShowTutorial, the hint's active state and whether StartAnim
// switches the animator on. The number has to be stored before the scene loads, so that the
// tutorial finds it when it starts.
class BakeTutorialTest : public GameTest {
protected:
    void TearDown() override
    {
        // The order number sits in static data that outlives the test, so it is cleared here or
        // the next test would start with it.
        MegaGameData::Reset();
        GameTest::TearDown();
    }
    void StartWithOrder(int32_t orderNumber)
    {
        UserInfo info;
        info.SetCompletedOrders(orderNumber);
        MegaGameData::SetUserInfo(info);
        LoadScene([this](Engine& e) {
            hint = e.CreateObject("Hint");
            animator = hint->AddComponent<Animator>();
            animator->SetEnabled(false); // the timeline starts it
            tutorial = e.CreateObject("BakeTutorial")->AddComponent<BakeTutorial>();
            tutorial->SetTutorialObject(hint);
        });
        Step();
    }

    SceneObject* hint = nullptr;
    Animator* animator = nullptr;
    BakeTutorial* tutorial = nullptr;
};

TEST_F(BakeTutorialTest, ShownUpToOrderFourteen)
{
    // 14 is the last number that shows the hint. Each pass loads a new scene, which also replaces
    // the three pointers.
    for (int32_t order : std::vector<int32_t>{0, 1, 13, 14}) {
        StartWithOrder(order);
        EXPECT_TRUE(tutorial->ShowTutorial()) << "order " << order;
        EXPECT_TRUE(hint->ActiveSelf()) << "order " << order;
        tutorial->StartAnim();
        EXPECT_TRUE(animator->Enabled()) << "order " << order;
    }
}

TEST_F(BakeTutorialTest, NeverShownFromOrderFifteen)
{
    for (int32_t order : std::vector<int32_t>{15, 16, 100}) {
        StartWithOrder(order);
        EXPECT_FALSE(tutorial->ShowTutorial()) << "order " << order;
        EXPECT_FALSE(hint->ActiveSelf()) << "order " << order;
        tutorial->StartAnim();
        EXPECT_FALSE(animator->Enabled()) << "order " << order;
    }
}

} // namespace
} // namespace voralind::testing
