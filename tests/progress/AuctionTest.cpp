// The auction panel's numbers and texts, with its slider wired as the panel wires it.
#include "progress/Auction.h"

#include "crafting/RollPotterWheel.h"
#include "platform/Core.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

namespace voralind::testing {
namespace {

// Builds a wired panel for each test: four texts, a slider, and a wheel with a plate on it. SetUp
// hands them to the auction but does not open the panel, so a test that needs opening values calls
// SetInitialValues itself.
class AuctionTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([this](Engine& engine) {
            auto text = [&](const char* name) { return engine.CreateObject(name)->AddComponent<Text>(); };
            minText = text("Min");
            maxText = text("Max");
            totalText = text("Total");
            timeText = text("Time");
            slider = engine.CreateObject("Slider")->AddComponent<Slider>();
            SceneObject* wheel = engine.CreateObject("Wheel");
            turner = wheel->AddComponent<RollPotterWheel>();
            // The wheel starts switched off, so finding it enabled after SetInitialValues proves
            // that opening the panel turned it on.
            turner->SetEnabled(false);
            SceneObject* plate = SceneObject::Create("Plate", &wheel->GetTransform());
            auto mesh = std::make_shared<Mesh>("Plate");
            mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            for (int i = 0; i < 3; ++i) {
                mesh->AddBlendShape("shape" + std::to_string(i), {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
            }
            renderer = plate->AddComponent<SkinnedMeshRenderer>(mesh);
            // Shape 1 is left unset and the other two get different weights, so the expected list
            // 100, 0, 37.5 would expose a shape that was skipped or out of place.
            renderer->SetBlendShapeWeight(0, 100.0f);
            renderer->SetBlendShapeWeight(2, 37.5f);

            auction = engine.CreateObject("Auction")->AddComponent<Auction>();
            auction->SetMinOutcomeText(minText);
            auction->SetMaxOutcomeText(maxText);
            auction->SetTotalOutcomeText(totalText);
            auction->SetWaitingTimeText(timeText);
            auction->SetOutcomeCoefSlider(slider);
            auction->SetClayPlateSkinnedMeshRenderer(renderer);
            // Moving the slider has to reach setTotalOutcomeText, which rewrites both the total
            // and the waiting time.
            slider->OnValueChanged.Add([this](float) { auction->setTotalOutcomeText(); });
        });
    }

    Text* minText = nullptr;
    Text* maxText = nullptr;
    Text* totalText = nullptr;
    Text* timeText = nullptr;
    Slider* slider = nullptr;
    RollPotterWheel* turner = nullptr; // the wheel head the plate sits on
    SkinnedMeshRenderer* renderer = nullptr;
    Auction* auction = nullptr;
};

TEST_F(AuctionTest, OpeningShowsTheLowestOutcomeAndTheShortestWait)
{
    // Moved off zero beforehand, so the final check for 0 shows that opening resets the slider.
    slider->SetValue(0.6f);

    auction->SetInitialValues("Plate_04");

    EXPECT_EQ(auction->Index(), "Plate_04");
    EXPECT_EQ(auction->Price(), 3250.0f);
    EXPECT_EQ(auction->MinPrice(), 20100.0f);
    EXPECT_EQ(auction->MaxPrice(), 100500.0f);
    EXPECT_EQ(minText->GetText(), "20100$");
    EXPECT_EQ(maxText->GetText(), "100500$");
    EXPECT_EQ(totalText->GetText(), "20100$");
    EXPECT_EQ(timeText->GetText(), "WAITING TIME:\n00:30:00");
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(turner->Enabled()) << "the plate turns while the panel is up";
}

TEST_F(AuctionTest, OpeningAgainGivesTheSamePrices)
{
    // Openings in a row must not build on each other: bounds derived from already raised bounds
    // would grow each time. Only the index changes, ending at the last name given.
    auction->SetInitialValues("Plate_01");
    auction->SetInitialValues("Plate_02");
    auction->SetInitialValues("Plate_03");

    EXPECT_EQ(auction->MinPrice(), 20100.0f);
    EXPECT_EQ(auction->MaxPrice(), 100500.0f);
    EXPECT_EQ(minText->GetText(), "20100$");
    EXPECT_EQ(maxText->GetText(), "100500$");
    EXPECT_EQ(auction->Index(), "Plate_03");
}

TEST_F(AuctionTest, TheSliderPicksTheOutcomeAndTheWait)
{
    auction->SetInitialValues("Plate_00");
    // Both values run in a straight line with the slider: the outcome is 20100 + 80400 × coef and
    // the wait is 1800 + 5400 × coef seconds. At 0.1234 the outcome is 20100 + 9921.36 = 30021.36,
    // shown as 30021$. Each coefficient differs from the one before, starting from the 0 set on
    // opening, so each step really moves the slider.
    const struct {
        float coef;
        float outcome;
        const char* total;
        const char* wait;
    } cases[] = {
        {0.5f, 60300.0f, "60300$", "WAITING TIME:\n01:15:00"},
        {1.0f, 100500.0f, "100500$", "WAITING TIME:\n02:00:00"},
        {0.25f, 40200.0f, "40200$", "WAITING TIME:\n00:52:30"},
        {0.1234f, 30021.36f, "30021$", "WAITING TIME:\n00:41:06"}, // 2466.36 s: the fraction is dropped
        {0.0f, 20100.0f, "20100$", "WAITING TIME:\n00:30:00"},
    };
    for (const auto& c : cases) {
        slider->SetValue(c.coef);
        EXPECT_NEAR(auction->CalculatedOutcome(), c.outcome, 0.01f) << c.coef;
        EXPECT_NEAR(auction->CalculatedTime(), 1800.0f + 5400.0f * c.coef, 0.01f) << c.coef;
        EXPECT_EQ(totalText->GetText(), c.total) << c.coef;
        EXPECT_EQ(timeText->GetText(), c.wait) << c.coef;
    }
}

TEST_F(AuctionTest, ThePlateStopsTurningWhenAsked)
{
    auction->SetInitialValues("Plate_00");

    auction->RotatePlate(false);

    EXPECT_FALSE(turner->Enabled());
}

TEST_F(AuctionTest, TheShapeIsTheShownPlatesWeightsInOrder)
{
    // Neither call needs SetInitialValues first: the weights come from the renderer handed over in
    // SetUp, and the price is already the 3250 that opening reports.
    EXPECT_EQ(auction->ConvertBlendshapesToFloatArray(), (std::vector<float>{100.0f, 0.0f, 37.5f}));
    EXPECT_EQ(auction->CalculatePrice(), 3250.0f);
}

TEST_F(AuctionTest, APanelWithoutItsControlsStillComputes)
{
    // No setter is called on this panel. Without a slider the coefficient counts as 0, which gives
    // the lowest outcome and the 1800 second wait; without a renderer the shape list is empty.
    Auction* bare = GetEngine().CreateObject("Bare")->AddComponent<Auction>();

    bare->SetInitialValues("Plate_09");
    bare->setTotalOutcomeText();
    bare->RotatePlate(true);

    EXPECT_EQ(bare->CalculatedOutcome(), 20100.0f);
    EXPECT_EQ(bare->CalculatedTime(), 1800.0f);
    EXPECT_TRUE(bare->ConvertBlendshapesToFloatArray().empty());
    EXPECT_TRUE(_log.Entries().empty());
}

TEST(AuctionTextTest, TimeSpansAreHoursMinutesAndSeconds)
{
    // Seconds are cut, not rounded, so 59.9 stays at 59, and 3661 splits into 3600 + 60 + 1. A
    // negative span is shown as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00:00"},     {59.9f, "00:00:59"},   {1800.0f, "00:30:00"},  {3661.0f, "01:01:01"},
                 {7200.0f, "02:00:00"},  {36000.0f, "10:00:00"}, {-5.0f, "00:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Auction::FormatTimeSpan(c.seconds), c.text) << c.seconds;
    }
}

TEST(AuctionTextTest, NumbersAreWrittenWithoutNeedlessDecimals)
{
    // A million must stay in plain digits, where a default stream would write 1e+06, and negative
    // zero must lose its sign.
    EXPECT_EQ(Auction::FormatNumber(20100.0f), "20100");
    EXPECT_EQ(Auction::FormatNumber(1000000.0f), "1000000");
    EXPECT_EQ(Auction::FormatNumber(2.5f), "2.5");
    EXPECT_EQ(Auction::FormatNumber(-0.0f), "0");
}

} // namespace
} // namespace voralind::testing
