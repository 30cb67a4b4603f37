// A craft sent to the background mid-stroke and brought back, as a phone does it: the
// application events SDL sends, handled as the window host handles them, while the
// bot's finger is down on the plate in the painting stage. The same craft played again
// with the finger simply lifted at that moment is what "nothing lost" is measured by.
#include "platform/core/Random.h"
#include "platform/host/AppLifecycle.h"
#include "surface/PaintingObject.h"
#include "tests/support/TracingWorkshop.h"

namespace voralind::testing {
namespace {

struct Outcome {
    std::vector<Color32> painted; // the colour surface a few frames after the finger left
    float stars = 0.0f;
    int money = 0;
    double secondsAfterStop = 0.0; // game time from the stop to the end
};

class PhoneLifecycleTest : public TracingWorkshop {
protected:
    void Send(AppEvent event) { ASSERT_TRUE(HandleAppEvent(GetEngine(), event)); }
    const RenderTexturePtr& Paint() { return FindObjectByName("Plate")->GetComponent<PaintingObject>()->MainTex(); }

    // Plays Plate_00 up to some frames into the painting, stopping with the finger down;
    // `away` runs there, then the finger is lifted and five frames pass.
    Outcome PlayMidStroke(const std::function<void()>& away)
    {
        Random::InitState(11);
        const CraftingObjectSO* design = DataAssets::Get<CraftingObjectSO>("Plate_00");
        EXPECT_NE(design, nullptr);
        LoadDesign(design);
        EXPECT_TRUE(bot->PlayUntil(GameStateEnum::PAINT, 200.0f));
        const std::vector<Color32> blank = Paint()->GetPixels32();
        int left = 150;
        bot->SetStopWhen([&left] { return --left < 0; });
        EXPECT_FALSE(bot->PlayTracingStage(60.0f));
        bot->SetStopWhen(nullptr);
        EXPECT_TRUE(Game().Input().IsDown()) << "stopped with the finger on the plate";
        EXPECT_FALSE(Paint()->GetPixels32() == blank) << "some paint is on the plate";
        const double stoppedAt = GetEngine().Time();
        away();
        Game().Input().Release();
        Step(5);
        return {Paint()->GetPixels32(), Manager().Params()->Stars(), Manager().Params()->Money(),
                GetEngine().Time() - stoppedAt};
    }
};

TEST_F(PhoneLifecycleTest, ACraftSentToTheBackgroundMidStrokeLosesNothing)
{
    const Outcome lifted = PlayMidStroke([] {});

    double leftAt = 0.0;
    const Outcome away = PlayMidStroke([&] {
        leftAt = GetEngine().Time();
        Send(AppEvent::WillEnterBackground);
        Send(AppEvent::DidEnterBackground);
        Step(600); // ten seconds away: nothing runs
        EXPECT_EQ(GetEngine().Time(), leftAt);
        Send(AppEvent::WillEnterForeground);
        Send(AppEvent::DidEnterForeground);
    });

    EXPECT_EQ(Stage(), GameStateEnum::PAINT);
    EXPECT_EQ(away.secondsAfterStop, lifted.secondsAfterStop) << "the same frames ran";
    EXPECT_EQ(away.stars, lifted.stars);
    EXPECT_EQ(away.money, lifted.money);
    ASSERT_EQ(away.painted.size(), lifted.painted.size());
    int differing = 0;
    for (size_t i = 0; i < away.painted.size(); ++i) {
        differing += away.painted[i] != lifted.painted[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "texels unlike those of the craft whose finger was only lifted";

    // The stage is played on to its end from where it was left.
    EXPECT_TRUE(bot->PlayTracingStage(120.0f));
    EXPECT_EQ(StageEvents("Painting"), 1);
    EXPECT_GE(Manager().Params()->Stars(), 2.0f);
}

} // namespace
} // namespace voralind::testing
