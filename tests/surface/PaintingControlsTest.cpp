// The small controls of the painting screen: panel switches, the tools list's chosen
// button, the tool previews, the palette picker's colour and the pulsing hint.
#include "data/ColorsListSO.h"
#include "data/InstrumentItemSO.h"
#include "data/InstrumentsListSO.h"
#include "platform/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "surface/BrushesPanelControllerUI.h"
#include "surface/ChoosePalette.h"
#include "surface/ChooseTool.h"
#include "surface/ColorVariant.h"
#include "surface/PaintingHint.h"
#include "surface/ToolsList.h"
#include "surface/ToolsPanelControllerUI.h"
#include "surface/ToolsPreviewUI.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {
namespace {

// Exercises the painting screen's controls without a table or a painter. Each test adds a
// component to a bare object, fills its public fields by hand as a scene would, then calls its
// handlers directly and reads back active flags, alphas and colours. Handlers take effect within
// the call; only the tools list and the pulsing hint need frames, since their first state comes
// from starting up.
class PaintingControlsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // An empty scene is enough: it gives the engine a place for the objects that Make creates.
        LoadScene([](Engine&) {});
    }
    SceneObject* Make(const char* name, SceneObject* parent = nullptr)
    {
        return GetEngine().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
};

TEST_F(PaintingControlsTest, ThePanelSwitchShowsOneOfBrushesColoursAndStamps)
{
    auto* controller = Make("Panel")->AddComponent<BrushesPanelControllerUI>();
    SceneObject* brushes = Make("Brushes");
    SceneObject* colors = Make("Colors");
    SceneObject* stamps = Make("Stamps");
    controller->brushesPanel = brushes;
    controller->colorsPanel = colors;
    controller->stampsPanel = stamps;
    // Pairs a handler with the one panel it should leave showing, so the loop can check all three
    // panels after each call.
    struct Case {
        void (BrushesPanelControllerUI::*show)();
        SceneObject* shown;
    };
    // The handlers run one after another on the same panels, so each has to close what the one
    // before it opened and not just open its own.
    for (const Case& c : {Case{&BrushesPanelControllerUI::OnShowColors, colors},
                          Case{&BrushesPanelControllerUI::OnShowStamps, stamps},
                          Case{&BrushesPanelControllerUI::OnShowBrushes, brushes}}) {
        (controller->*c.show)();
        for (SceneObject* panel : {brushes, colors, stamps}) {
            EXPECT_EQ(panel->ActiveSelf(), panel == c.shown) << panel->Name();
        }
    }
    SceneObject* other = Make("Other");
    auto* group = Make("Group")->AddComponent<CanvasGroup>();
    // These lists work against the panel: their members show while it is hidden and go away while
    // it is shown. Objects are switched off and on, whereas canvas groups stay active and only
    // change alpha between 1 and 0.
    controller->hideElem = {other};
    controller->hideElemCanvasGroup = {group};
    controller->OnHidePanel();
    EXPECT_FALSE(controller->GameObject().ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    controller->OnShowPanel();
    EXPECT_TRUE(controller->GameObject().ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    auto* tools = Make("Tools")->AddComponent<ToolsPanelControllerUI>();
    tools->hideObj = {other};
    // OnShowPanel above left this object off, so it is switched on again to give OnShow something
    // to hide.
    other->SetActive(true);
    tools->OnShow();
    EXPECT_FALSE(other->ActiveSelf());
    // Hiding the tools panel switches off its own object too, and brings the listed ones back.
    tools->OnHide();
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_FALSE(tools->GameObject().ActiveSelf());
}

TEST_F(PaintingControlsTest, TheToolsListShowsTheFirstButtonChosenThenTheClickedOne)
{
    auto* list = Make("List")->AddComponent<ToolsList>();
    std::vector<Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(Make("Button")->AddComponent<Button>());
        // A button's place in this list is the index OnClick takes, so OnClick(2) below means the
        // third one.
        list->_buttons.emplace_back(buttons.back());
    }
    list->enabledColor = {0.2f, 0.9f, 0.3f, 1.0f};
    list->disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // The list picks its first button when it starts, which needs a frame; no click has been made
    // at this point.
    Step();
    EXPECT_EQ(buttons[0]->Colors().normalColor, list->enabledColor);
    EXPECT_EQ(buttons[1]->Colors().normalColor, list->disabledColor);
    // Has to do two things: give the old choice the disabled colour back and colour the new one.
    list->OnClick(2);
    EXPECT_EQ(buttons[0]->Colors().normalColor, list->disabledColor);
    EXPECT_EQ(buttons[2]->Colors().normalColor, list->enabledColor);
    // The choice is shown by colour alone; the chosen button is not switched off.
    EXPECT_TRUE(buttons[2]->Enabled());
}

TEST_F(PaintingControlsTest, ToolPreviewsShowTheToolsAndHighlightTheCurrentOneOrTheFirst)
{
    auto* preview = Make("Previews")->AddComponent<ToolsPreviewUI>();
    std::vector<Image*> images;
    std::vector<SceneObject*> shadows;
    for (int i = 0; i < 3; ++i) {
        images.push_back(Make("Preview")->AddComponent<Image>());
        shadows.push_back(Make("Shadow"));
        preview->_previewImages.emplace_back(images.back());
        preview->_shadows.emplace_back(shadows.back());
    }
    InstrumentItemSO knife, brush, other;
    knife.SetItemName("Knife");
    brush.SetItemName("Brush");
    other.SetItemName("Other");
    // Three slots but two tools: the spare slot is made transparent with alpha 0 and not
    // deactivated. No shadow shows yet, because no tool is current.
    preview->SetTools({&knife, &brush});
    EXPECT_EQ(images[0]->Color(), Color::White());
    EXPECT_EQ(images[1]->Color(), Color::White());
    EXPECT_EQ(images[2]->Color().a, 0.0f) << "no third tool";
    EXPECT_FALSE(shadows[0]->ActiveSelf());
    // From here one tool stands out: its image is white and its shadow is on, while the other
    // images drop to alpha 0.
    preview->SetCurrent(&brush);
    EXPECT_EQ(images[0]->Color().a, 0.0f);
    EXPECT_EQ(images[1]->Color(), Color::White());
    EXPECT_TRUE(shadows[1]->ActiveSelf());
    // This item was not among the tools given, so the preview falls back to slot 0, and the
    // highlight set for the brush has to be cleared.
    preview->SetCurrent(&other);
    EXPECT_EQ(images[0]->Color(), Color::White());
    EXPECT_TRUE(shadows[0]->ActiveSelf());
    EXPECT_FALSE(shadows[1]->ActiveSelf());
}

TEST_F(PaintingControlsTest, AColourVariantReadsItsFirstChildsColour)
{
    SceneObject* variant = Make("Variant");
    auto* cv = variant->AddComponent<ColorVariant>();
    // The colour sits on the child's image. The variant's own image, added next without a colour,
    // must not be the one that is read.
    Make("Swatch", variant)->AddComponent<Image>()->SetColor({0.3f, 0.4f, 0.5f, 1.0f});
    cv->selfImage = variant->AddComponent<Image>();
    EXPECT_EQ(cv->Color(), (Color{0.3f, 0.4f, 0.5f, 1.0f}));
    // Switches only the image component; the variant's object and its child are left alone.
    cv->Disable();
    EXPECT_FALSE(cv->selfImage.Get()->Enabled());
    cv->Activate();
    EXPECT_TRUE(cv->selfImage.Get()->Enabled());
}

TEST_F(PaintingControlsTest, ThePaintingHintGrowsToAQuarterLargerInAboutPointEightSeconds)
{
    SceneObject* hint = Make("Hint");
    hint->AddComponent<PaintingHint>();
    // Starts the hint. This frame counts towards the pulse and adds about 0.017 s to the times
    // below.
    Step();
    // Half of the growth: midway between 1 and 1.25 is 1.125, and the bounds of 1.08 and 1.17
    // leave room for easing and frame steps.
    Game().StepSeconds(0.4f);
    const float half = hint->GetTransform().LocalScale().x;
    EXPECT_GT(half, 1.08f);
    EXPECT_LT(half, 1.17f);
    // 0.017 + 0.4 + 0.39 gives about 0.81 s, close to the peak. Scale changes little between
    // neighbouring frames there, so a tolerance of 0.02 is enough.
    Game().StepSeconds(0.39f);
    EXPECT_NEAR(hint->GetTransform().LocalScale().x, 1.25f, 0.02f);
    // Another 0.8 s brings the total to about 1.6 s, one full pulse out and back.
    Game().StepSeconds(0.8f);
    EXPECT_NEAR(hint->GetTransform().LocalScale().x, 1.0f, 0.03f) << "and back";
    // Called on a hint that is showing, it switches the object off.
    hint->GetComponent<PaintingHint>()->SetHintActive();
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(PaintingControlsTest, ThePickersWarnAboutAnEntryTheyDoNotHaveAndStillClose)
{
    auto* tools = Make("Tool Picker")->AddComponent<ChooseTool>();
    tools->toolsArray = DataAssets::Get<InstrumentsListSO>("PaintingInstruments");
    ASSERT_NE(tools->toolsArray, nullptr);
    // The size of the list is the first index past its end, the nearest value that must be
    // refused.
    tools->OnToolClick(int(tools->toolsArray->Items().size()));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No instrument number"));
    // A refused choice still closes the picker, so the player is not left with an open panel.
    EXPECT_FALSE(tools->GameObject().ActiveSelf());

    auto* palettes = Make("Palette Picker")->AddComponent<ChoosePalette>();
    palettes->palettes = DataAssets::Get<ColorsListSO>("Palettes");
    ASSERT_NE(palettes->palettes, nullptr);
    // A marker value: if the refused click emptied or replaced the chosen colours, the comparison
    // below would show it.
    palettes->colorsArray = {Color::Black()};
    // Tests the lower bound, where the tool picker above was tested at the upper one.
    palettes->OnPaletteClick(-1);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "No palette number -1"));
    EXPECT_EQ(palettes->colorsArray, std::vector<Color>{Color::Black()}) << "nothing chosen";
    EXPECT_FALSE(palettes->GameObject().ActiveSelf());
}

} // namespace
} // namespace voralind::testing
