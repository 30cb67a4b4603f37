// The painting screen's pickers in the workshop, used by touch: the instrument button
// shows the instrument in hand and opens the instrument picker, whose entries swap it;
// the palette button opens the palette picker, whose entries refill the colour strip;
// every one of them, and each colour swatch, clicks when pressed.
#include "data/ColorItemSO.h"
#include "data/ColorsListSO.h"
#include "data/InstrumentItemSO.h"
#include "data/InstrumentsListSO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "surface/ChoosePalette.h"
#include "surface/ChooseTool.h"
#include "surface/ColorsSlider.h"
#include "surface/ToolsPreviewUI.h"
#include "services/ClickSound.h"
#include "tests/support/TracingWorkshop.h"

#include <algorithm>
#include <functional>

namespace voralind::testing {
namespace {

class PaintingPickersTest : public TracingWorkshop {
protected:
    // Plate_00 on the painting screen, its first line (a brush line) up.
    void SetUp() override
    {
        TracingWorkshop::SetUp();
        LoadDesign(DataAssets::Get<CraftingObjectSO>("Plate_00"));
        SkipMolding();
        Manager().Next();
        Step(20);
        ASSERT_EQ(Stage(), GameStateEnum::PAINT);
    }
    // A tap in the middle of an element on screen, then two frames.
    void TapOn(const char* name)
    {
        SceneObject* element = FindObjectByName(name);
        ASSERT_NE(element, nullptr) << name << " is not on screen";
        const auto corners = element->GetComponent<RectTransform>()->ScreenCorners();
        Game().Tap((corners[0] + corners[2]) * 0.5f);
        Step(2);
    }
    bool IsOpen(const char* name) { return FindObjectByName(name) != nullptr; }
    // The instrument pictures on the instrument button that can be seen.
    std::vector<int> ShownPreviews()
    {
        std::vector<int> shown;
        const auto& images = FindObjectOfType<ToolsPreviewUI>()->_previewImages;
        for (size_t i = 0; i < images.size(); ++i) {
            if (images[i].Get()->Color().a > 0.0f) {
                shown.push_back(int(i));
            }
        }
        return shown;
    }
    ColorsSlider* Strip() { return FindObjectOfType<ColorsSlider>(); }
    // Where an instrument stands in the picker's list (and so among the button's previews).
    static int ListIndex(const InstrumentItemSO* item)
    {
        const auto& items = DataAssets::Get<InstrumentsListSO>("PaintingInstruments")->Items();
        return int(std::find(items.begin(), items.end(), item) - items.begin());
    }
    // An element's rectangle on screen: lower left and upper right.
    static std::pair<Vector2, Vector2> ScreenRect(const SceneObject& element)
    {
        const auto corners = element.GetComponent<RectTransform>()->ScreenCorners();
        Vector2 lo = corners[0];
        Vector2 hi = corners[0];
        for (const Vector2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        return {lo, hi};
    }
};

TEST_F(PaintingPickersTest, AnInstrumentChosenInThePickerIsTheOneInHandAndOnTheButton)
{
    const auto* brush = DataAssets::Get<InstrumentItemSO>("Brush_round");
    const auto* stamp = DataAssets::Get<InstrumentItemSO>("Stamp_round");
    ASSERT_EQ(Painter()->Tool(), brush);
    EXPECT_EQ(ShownPreviews(), std::vector<int>{ListIndex(brush)}) << "the brush on the button";
    SceneObject* before = Painter()->ToolObject();

    TapOn("Instrument Button");
    ASSERT_TRUE(IsOpen("Tool Picker"));
    EXPECT_FALSE(IsOpen("Palette Picker"));
    TapOn("Stamp_round");
    EXPECT_EQ(Painter()->Tool(), stamp);
    EXPECT_NE(Painter()->ToolObject(), before) << "the stamp's object replaced the brush's";
    EXPECT_NE(Painter()->ToolObject()->GetTransform().Find("Face"), nullptr) << "a stamp, showing its image";
    EXPECT_FALSE(IsOpen("Tool Picker")) << "closed by the choice";
    EXPECT_EQ(ShownPreviews(), std::vector<int>{ListIndex(stamp)}) << "the stamp on the button";

    // Opened again, the entry of the instrument in hand is the one marked.
    TapOn("Instrument Button");
    const Color marked = FindObjectByName("Stamp_round")->GetComponent<Button>()->Colors().normalColor;
    const Color other = FindObjectByName("Brush_round")->GetComponent<Button>()->Colors().normalColor;
    EXPECT_NE(marked, other);
    EXPECT_EQ(marked, Color::White());
    TapOn("Brush_round");
    EXPECT_EQ(Painter()->Tool(), brush);
}

TEST_F(PaintingPickersTest, EveryEntryLiesOnItsCardClearOfTheOthersAndOfTheCardsButtons)
{
    const struct {
        const char* opener;
        const char* card;
        size_t entries;
    } cards[] = {
        {"Instrument Button", "Tool Picker", DataAssets::Get<InstrumentsListSO>("PaintingInstruments")->Items().size()},
        {"Palette Button", "Palette Picker", DataAssets::Get<ColorsListSO>("Palettes")->Items().size()},
    };
    for (const auto& c : cards) {
        TapOn(c.opener);
        SceneObject* card = FindObjectByName(c.card);
        ASSERT_NE(card, nullptr) << c.card;
        const auto [cardLo, cardHi] = ScreenRect(*card);
        std::vector<std::pair<std::string, std::pair<Vector2, Vector2>>> rects;
        std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
            for (const auto& child : object.Children()) {
                if (child->GetComponent<Button>()) {
                    rects.emplace_back(child->Name(), ScreenRect(*child));
                } else {
                    collect(*child);
                }
            }
        };
        collect(*card);
        ASSERT_EQ(rects.size(), c.entries + 2) << c.card << ": its entries, the switch and close";
        for (size_t i = 0; i < rects.size(); ++i) {
            const auto& [lo, hi] = rects[i].second;
            EXPECT_TRUE(lo.x >= cardLo.x && lo.y >= cardLo.y && hi.x <= cardHi.x && hi.y <= cardHi.y)
                << rects[i].first << " sticks out of " << c.card;
            for (size_t k = i + 1; k < rects.size(); ++k) {
                const auto& [otherLo, otherHi] = rects[k].second;
                const bool apart = hi.x <= otherLo.x || otherHi.x <= lo.x || hi.y <= otherLo.y || otherHi.y <= lo.y;
                EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[k].first << " on " << c.card;
            }
        }
        TapOn("Close");
    }
}

TEST_F(PaintingPickersTest, ThePickersOpenEachOtherAndCloseWithoutAChoice)
{
    const auto* brush = DataAssets::Get<InstrumentItemSO>("Brush_round");
    TapOn("Instrument Button");
    TapOn("Switch"); // to the palettes
    EXPECT_FALSE(IsOpen("Tool Picker"));
    ASSERT_TRUE(IsOpen("Palette Picker"));
    TapOn("Switch"); // back to the instruments
    EXPECT_TRUE(IsOpen("Tool Picker"));
    TapOn("Close");
    EXPECT_FALSE(IsOpen("Tool Picker"));
    EXPECT_FALSE(IsOpen("Palette Picker"));
    EXPECT_EQ(Painter()->Tool(), brush);
    // A touch on an open picker does not move the instrument under it.
    TapOn("Palette Button");
    const Vector3 at = Painter()->ToolObject()->GetTransform().Position();
    SceneObject* card = FindObjectByName("Palette Picker");
    const auto corners = card->GetComponent<RectTransform>()->ScreenCorners();
    Game().Drag(glm::mix(corners[0], corners[2], 0.3f), glm::mix(corners[0], corners[2], 0.6f), 30);
    EXPECT_EQ(Painter()->ToolObject()->GetTransform().Position(), at);
    TapOn("Palette Button");
    EXPECT_FALSE(IsOpen("Palette Picker")) << "the button closes it again";
}

TEST_F(PaintingPickersTest, APaletteChosenInThePickerRefillsTheColourStrip)
{
    const auto* palette = DataAssets::Get<ColorsListSO>("Palettes")->Item(0);
    ColorsSlider* strip = Strip();
    ASSERT_GE(strip->Swatches().size(), 3u);
    // Another colour chosen and the strip pulled left, as a player may have left it.
    strip->Select(2);
    strip->GameObject().GetTransform().SetLocalPosition({strip->LeftPos(), 0.0f, 0.0f});
    const Ref<SceneObject> oldSwatch = strip->Swatches()[0];

    TapOn("Palette Button");
    ASSERT_TRUE(IsOpen("Palette Picker"));
    TapOn(palette->AssetName().c_str());
    EXPECT_FALSE(IsOpen("Palette Picker"));
    Step();
    EXPECT_FALSE(oldSwatch) << "the old swatches are gone";
    ASSERT_GE(strip->Swatches().size(), palette->ColorsList().size());
    for (size_t i = 0; i < palette->ColorsList().size(); ++i) {
        EXPECT_EQ(strip->Swatches()[i].Get()->GetComponent<Image>()->Color(), palette->ColorsList()[i]) << i;
    }
    EXPECT_FLOAT_EQ(strip->StripX(), strip->RightPos()) << "back at its start";
    EXPECT_EQ(Painter()->BrushColor(), palette->ColorsList()[0]) << "its first colour chosen";
    EXPECT_EQ(FindObjectOfType<ChoosePalette>(true)->colorsArray, palette->ColorsList());
}

TEST_F(PaintingPickersTest, ThePickersButtonsAndTheSwatchesClickWhenPressed)
{
    // A press on the element: it clicks as the finger goes down (the click is shorter
    // than a tap's frames), and the button acts when it lifts.
    auto clicksOnPress = [this](SceneObject& element) {
        const ClickSound* click = element.GetComponent<ClickSound>();
        if (!click || !click->Channel() || !click->Sound() || click->Sound()->Name() != "Click1") {
            return false;
        }
        const auto corners = element.GetComponent<RectTransform>()->ScreenCorners();
        Game().Press((corners[0] + corners[2]) * 0.5f);
        const bool clicked = click->Channel()->OneShotCount() == 1;
        Game().Release();
        Step(5);
        return clicked;
    };
    const std::string palette = DataAssets::Get<ColorsListSO>("Palettes")->Item(0)->AssetName();
    // Each press opens the next element to press.
    for (const char* name : {"Instrument Button", "Switch", "Switch", "Close", "Instrument Button", "Stamp_round",
                             "Palette Button", palette.c_str()}) {
        SceneObject* element = FindObjectByName(name);
        ASSERT_NE(element, nullptr) << name << " is not on screen";
        EXPECT_TRUE(clicksOnPress(*element)) << name;
    }
    EXPECT_EQ(Painter()->Tool(), DataAssets::Get<InstrumentItemSO>("Stamp_round")) << "the presses were taken";
    ColorsSlider* strip = Strip();
    ASSERT_GE(strip->Swatches().size(), 2u);
    SceneObject* swatch = strip->Swatches()[1].Get();
    EXPECT_TRUE(clicksOnPress(*swatch)) << "a swatch";
    EXPECT_EQ(Painter()->BrushColor(), swatch->GetComponent<Image>()->Color());
}

} // namespace
} // namespace voralind::testing
