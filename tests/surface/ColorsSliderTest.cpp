// The colour strip: one swatch per base colour and unlocked colour skin, scrolling until
// the last five are in view, the first selected at start, a tap selecting a colour, and
// growing resistance past an end with a spring back on release.
#include "platform/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "surface/ColorsSlider.h"
#include "surface/PaintingCameraGod.h"
#include "tests/support/GameTest.h"
#include "ui/HideChild.h"

namespace voralind::testing {
namespace {

// Builds a strip of swatches from generated colours and checks it through the strip's position,
// the swatch objects and the brush colour that reaches the painter. Build loads a scene whose
// painter is disabled and serves only to receive the colour, then steps one frame so that the
// strip starts. Drags use the simulated pointer, with PointerDownUI and PointerUpUI called by hand
// around the moves. Since Build replaces the scene, the slider and painter pointers belong to the
// latest one.
class ColorsSliderTest : public GameTest {
protected:
    static TemplatePtr Swatch()
    {
        return std::make_shared<ObjectTemplate>("Swatch", [](SceneObject& root) {
            root.AddComponent<Image>();
            root.AddComponent<Button>();
            root.AddComponent<EventTrigger>();
            SceneObject* mark = SceneObject::Create("Mark", &root.GetTransform());
            // MarkShown finds this child by name and reads whether it is active, which tells if
            // the swatch is selected.
            root.AddComponent<HideChild>()->child = mark;
        });
    }
    static std::vector<Color> Colors(int count, float base)
    {
        std::vector<Color> colors;
        for (int i = 0; i < count; ++i) {
            // Red rises by 0.05 so that neighbours differ, and the alpha of 0.5 lets tests see
            // that swatches and brush are made opaque.
            colors.push_back({base + 0.05f * float(i), 0.2f, 0.3f, 0.5f});
        }
        return colors;
    }
    // A strip at x = 10 with base and unlocked colours; started in the first frame.
    void Build(int baseCount, int unlockedCount)
    {
        LoadScene([=, this](Engine& e) {
            painter = e.CreateObject("Painter")->AddComponent<PaintingCameraGod>();
            painter->SetEnabled(false);
            SceneObject* strip = e.CreateObject("Strip");
            strip->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
            slider = strip->AddComponent<ColorsSlider>();
            // Base reds start at 0.1 and unlocked ones at 0.6, so a colour's origin shows in its
            // red: Build(3, 4) gives 0.1, 0.15, 0.2, then 0.6 to 0.75.
            slider->SetColors(Colors(baseCount, 0.1f));
            slider->SetUnlockedColors(Colors(unlockedCount, 0.6f));
            slider->SetColorTemplate(Swatch());
            slider->SetCameraGod(painter);
        });
        Step();
    }
    bool MarkShown(int i) { return slider->Swatches()[size_t(i)].Get()->GetTransform().Find("Mark")->GameObject().ActiveSelf(); }

    PaintingCameraGod* painter = nullptr;
    ColorsSlider* slider = nullptr;
};

TEST_F(ColorsSliderTest, SevenSwatchesScrollTwoStepsAndFiveOrFewerCannotScroll)
{
    struct Case {
        int base, unlocked;
        float scroll; // in swatch steps
    };
    // The scroll is the number of swatches beyond five, never below zero: 3 + 4 gives 2, 6 + 3
    // gives 4, and 2 + 1 gives 0.
    for (const Case& c : {Case{3, 4, 2.0f}, Case{5, 0, 0.0f}, Case{2, 1, 0.0f}, Case{6, 3, 4.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.base << " + " << c.unlocked);
        Build(c.base, c.unlocked);
        ASSERT_EQ(slider->Swatches().size(), size_t(c.base + c.unlocked));
        EXPECT_FLOAT_EQ(slider->RightPos(), 10.0f);
        // The right limit is the strip's starting x and the left one lies the scroll distance
        // below it: with seven swatches 0.15 apart, 10 - 2 * 0.15 = 9.7.
        EXPECT_NEAR(slider->RightPos() - slider->LeftPos(), c.scroll * slider->DeltaX(), 1e-5f);
        for (size_t i = 0; i < slider->Swatches().size(); ++i) {
            EXPECT_NEAR(slider->Swatches()[i].Get()->GetTransform().Position().x, 10.0f + 0.15f * float(i), 1e-5f);
        }
        // Unlocked colours come after the base ones, each swatch opaque.
        EXPECT_FLOAT_EQ(slider->Colors().back().r, c.unlocked ? 0.6f + 0.05f * float(c.unlocked - 1)
                                                              : 0.1f + 0.05f * float(c.base - 1));
        EXPECT_FLOAT_EQ(slider->Swatches().back().Get()->GetComponent<Image>()->Color().a, 1.0f);
    }
}

TEST_F(ColorsSliderTest, TheFirstSwatchIsSelectedAtStartAndATapSelectsAnother)
{
    Build(3, 4);
    EXPECT_EQ(painter->BrushColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_TRUE(MarkShown(0));
    EXPECT_FALSE(MarkShown(1));
    slider->Swatches()[4].Get()->GetComponent<Button>()->OnClick.Invoke();
    // Index 4 is the second unlocked colour after three base ones, red 0.65; the brush gets it
    // with full alpha.
    Color expected = slider->Colors()[4];
    expected.a = 1.0f;
    EXPECT_EQ(painter->BrushColor(), expected);
    EXPECT_FALSE(MarkShown(0));
    EXPECT_TRUE(MarkShown(4));
}

TEST_F(ColorsSliderTest, DraggingPastTheRightEndMeetsGrowingResistanceAndSpringsBack)
{
    Build(3, 4);
    Game().Press({500.0f, 100.0f});
    slider->PointerDownUI();
    std::vector<float> steps;
    float x = slider->StripX();
    for (int i = 1; i <= 6; ++i) {
        Game().MoveTo({500.0f + 20.0f * float(i), 100.0f});
        steps.push_back(slider->StripX() - x);
        x = slider->StripX();
    }
    // The strip starts at its right limit, and 20 pixels at 2000 pixels per unit move it 0.01.
    EXPECT_NEAR(steps[0], 20.0f / 2000.0f, 1e-5f) << "the first step inside the range is free";
    // The comparison starts with the third step against the second, so the free first step plays
    // no part in it.
    for (size_t i = 2; i < steps.size(); ++i) {
        EXPECT_LT(steps[i], steps[i - 1]) << "step " << i;
    }
    EXPECT_GT(slider->StripX(), slider->RightPos());
    slider->PointerUpUI();
    Game().Release();
    Game().StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(slider->StripX(), slider->RightPos());
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(ColorsSliderTest, DraggingWithinTheRangeScrollsFreely)
{
    Build(3, 4);
    Game().Press({500.0f, 100.0f});
    slider->PointerDownUI();
    for (int i = 1; i <= 3; ++i) {
        Game().MoveTo({500.0f - 40.0f * float(i), 100.0f});
    }
    // 120 pixels to the left is 0.06 units, well inside the 0.3 that seven swatches allow.
    EXPECT_NEAR(slider->StripX(), 10.0f - 120.0f / 2000.0f, 1e-5f);
    slider->PointerUpUI();
    Game().Release();
    Game().StepSeconds(0.2f);
    EXPECT_NEAR(slider->StripX(), 10.0f - 120.0f / 2000.0f, 1e-5f) << "no spring back without resistance";
}

TEST_F(ColorsSliderTest, ANewPaletteRemakesTheSwatchesBeforeTheUnlockedColoursFromTheStart)
{
    Build(7, 2);
    // A late selection and a strip scrolled to its far end make the return to the first swatch and
    // the start position visible.
    slider->Select(4);
    slider->GameObject().GetTransform().SetLocalPosition({slider->LeftPos(), 0.0f, 0.0f});
    // The Ref turns false once its object is destroyed, so it can still be tested after the old
    // swatch is gone.
    const Ref<SceneObject> old = slider->Swatches()[0];
    slider->SetPalette(Colors(2, 0.3f));
    EXPECT_FALSE(old.Get()->ActiveSelf()) << "out of sight at once";
    Step();
    EXPECT_FALSE(old) << "and gone";
    ASSERT_EQ(slider->Swatches().size(), 4u);
    // Only the base colours are replaced: reds 0.3 and 0.35 come first, then the kept unlocked 0.6
    // and 0.65.
    std::vector<Color> expected = Colors(2, 0.3f);
    for (Color c : Colors(2, 0.6f)) {
        expected.push_back(c);
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        Color shown = expected[i];
        shown.a = 1.0f;
        EXPECT_EQ(slider->Swatches()[i].Get()->GetComponent<Image>()->Color(), shown) << i;
        EXPECT_FLOAT_EQ(slider->Swatches()[i].Get()->GetTransform().LocalPosition().x, slider->DeltaX() * float(i));
    }
    EXPECT_FLOAT_EQ(slider->StripX(), 10.0f);
    EXPECT_FLOAT_EQ(slider->LeftPos(), 10.0f) << "four swatches cannot scroll";
    EXPECT_EQ(painter->BrushColor(), (Color{0.3f, 0.2f, 0.3f, 1.0f}));
    EXPECT_TRUE(MarkShown(0));
}

TEST_F(ColorsSliderTest, APaletteGivenBeforeTheStripStartsIsItsFirst)
{
    LoadScene([this](Engine& e) {
        painter = e.CreateObject("Painter")->AddComponent<PaintingCameraGod>();
        painter->SetEnabled(false);
        slider = e.CreateObject("Strip")->AddComponent<ColorsSlider>();
        slider->SetColors(Colors(3, 0.1f));
        slider->SetColorTemplate(Swatch());
        slider->SetCameraGod(painter);
        // Given before the first frame, this palette takes the place of the three colours set
        // above, so the count is 6, not 3 or 9.
        slider->SetPalette(Colors(6, 0.2f));
    });
    Step();
    EXPECT_EQ(slider->Swatches().size(), 6u);
    EXPECT_EQ(painter->BrushColor(), (Color{0.2f, 0.2f, 0.3f, 1.0f}));
}

} // namespace
} // namespace voralind::testing
