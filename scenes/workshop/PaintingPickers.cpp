#include "scenes/workshop/PaintingPickers.h"

#include "data/ColorsListSO.h"
#include "data/DataAssets.h"
#include "data/InstrumentsListSO.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/UI.h"
#include "scenes/SceneAudio.h"
#include "scenes/workshop/UiKit.h"
#include "services/ClickSound.h"
#include "surface/ChoosePalette.h"
#include "surface/ChooseTool.h"
#include "surface/ColorsSlider.h"
#include "surface/PaintingCameraGod.h"
#include "surface/ToolsList.h"
#include "surface/ToolsPreviewUI.h"

#include <algorithm>

namespace voralind {
namespace {

constexpr Color Ink{0.33f, 0.20f, 0.12f, 1.0f};
constexpr Color Card{1.0f, 0.97f, 0.92f, 0.96f};
constexpr Color Chosen = Color::White();
constexpr Color NotChosen{0.72f, 0.68f, 0.64f, 1.0f};
constexpr float RowY = 190.0f;        // the bottom row, with undo and done
constexpr float CardY = 410.0f;       // the cards' lower edge, just over the colour strip
constexpr float CardWidth = 1000.0f;
constexpr float EntrySize = 150.0f;
constexpr float EntryStep = 165.0f;
// Four entries a row keep clear of the switch button in the card's lower right corner.
constexpr size_t EntriesPerRow = 4;

size_t RowsFor(size_t entries) { return std::max<size_t>(1, (entries + EntriesPerRow - 1) / EntriesPerRow); }
// The title on top, then the rows of entries.
float CardHeight(size_t rows) { return 120.0f + EntryStep * float(rows); }

// A round button with a picture that clicks when pressed, the circle's colour tinted by the button.
Button* RoundButton(Engine& engine, std::string name, SceneObject& parent, Vector2 anchor, float size, Vector2 position,
                    Color color)
{
    SceneObject* object = UiKit::Element(engine, std::move(name), parent, anchor, {size, size}, position);
    Image* circle = UiKit::AddImage(*object, UiKit::CircleSprite(), color);
    circle->SetRaycastTarget(true);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(circle);
    object->AddComponent<ClickSound>()->SetSound(SceneAudio::ButtonClickClip());
    return button;
}

Image* Picture(Engine& engine, SceneObject& parent, SpritePtr sprite, float size, Vector2 offset = {0.0f, 0.0f})
{
    SceneObject* object = UiKit::Element(engine, "Picture", parent, {0.5f, 0.5f}, {size, size}, offset);
    Image* image = UiKit::AddImage(*object, std::move(sprite), Color::White());
    image->SetPreserveAspect(true);
    return image;
}

// A card over the lower screen that takes the touches on it, tall enough for `rows` rows
// of entries; inactive until opened.
SceneObject* PickerCard(Engine& engine, SceneObject& panel, std::string name, std::string title, size_t rows)
{
    SceneObject* card = UiKit::Element(engine, std::move(name), panel, {0.5f, 0.0f}, {CardWidth, CardHeight(rows)},
                                       {0.0f, CardY}, {0.5f, 0.0f});
    UiKit::AddImage(*card, nullptr, Card)->SetRaycastTarget(true);
    SceneObject* heading = UiKit::Element(engine, "Title", *card, {0.0f, 1.0f}, {600.0f, 80.0f}, {40.0f, -20.0f},
                                          {0.0f, 1.0f});
    UiKit::AddText(*heading, std::move(title), 46.0f, Ink, TextAnchor::MiddleLeft);
    card->SetActive(false);
    return card;
}

// The picker's own buttons along its right edge: one to the other picker, one to close.
std::pair<Button*, Button*> CardButtons(Engine& engine, SceneObject& card, std::string other)
{
    Button* switchTo = UiKit::CapsuleButton(engine, "Switch", card, {1.0f, 0.0f}, {250.0f, 100.0f}, {-160.0f, 80.0f},
                                            std::move(other), {0.95f, 0.63f, 0.25f, 1.0f});
    Button* close = RoundButton(engine, "Close", card, {1.0f, 1.0f}, 90.0f, {-60.0f, -60.0f}, {0.80f, 0.45f, 0.35f, 1.0f});
    UiKit::AddText(*UiKit::Stretched(engine, "Label", close->GameObject()), "x", 50.0f, Color::White());
    return {switchTo, close};
}

// Entry `index` of a card with `rows` rows: left to right, the first row on top.
Vector2 EntryPosition(size_t index, size_t rows)
{
    const size_t row = index / EntriesPerRow;
    const size_t column = index % EntriesPerRow;
    return {40.0f + EntrySize * 0.5f + EntryStep * float(column),
            20.0f + EntrySize * 0.5f + EntryStep * float(rows - 1 - row)};
}

} // namespace

void BuildPaintingPickers(Engine& engine, SceneObject& panel, PaintingCameraGod* painter, ColorsSlider* strip)
{
    const auto* instruments = DataAssets::Get<InstrumentsListSO>("PaintingInstruments");
    const auto* palettes = DataAssets::Get<ColorsListSO>("Palettes");
    if (!instruments || !palettes) {
        Log::Error("workshop", "The painting screen has no instrument or palette list");
        return;
    }

    // The two openers in the bottom row, between undo and done. The instrument button
    // shows the instrument in hand.
    Button* openTools = RoundButton(engine, "Instrument Button", panel, {0.5f, 0.0f}, 150.0f, {-85.0f, RowY}, Chosen);
    auto* preview = openTools->GameObject().AddComponent<ToolsPreviewUI>();
    const std::vector<const InstrumentItemSO*>& items = instruments->Items();
    for (size_t i = 0; i < items.size(); ++i) {
        SceneObject* shadow = UiKit::Element(engine, "Shadow", openTools->GameObject(), {0.5f, 0.5f}, {112.0f, 112.0f},
                                             {5.0f, -6.0f});
        UiKit::AddImage(*shadow, items[i]->ToolView(), {0.2f, 0.12f, 0.06f, 0.35f})->SetPreserveAspect(true);
        preview->_shadows.emplace_back(shadow);
        preview->_previewImages.emplace_back(Picture(engine, openTools->GameObject(), nullptr, 112.0f));
    }
    preview->SetTools(items);
    // On the opener, which is up whenever the screen is: it marks its first entry when
    // the screen first shows, not when the picker first opens.
    auto* list = openTools->GameObject().AddComponent<ToolsList>();
    list->enabledColor = Chosen;
    list->disabledColor = NotChosen;
    preview->cameraGod = painter;
    Button* openPalettes = RoundButton(engine, "Palette Button", panel, {0.5f, 0.0f}, 150.0f, {85.0f, RowY}, Chosen);
    Picture(engine, openPalettes->GameObject(), Assets::LoadSprite("Pictures/Icon_Palette.png"), 112.0f);

    // The instrument picker: one entry per instrument, the one in hand marked.
    const size_t toolRows = RowsFor(items.size());
    SceneObject* toolCard = PickerCard(engine, panel, "Tool Picker", "Brushes and stamps", toolRows);
    auto* chooseTool = toolCard->AddComponent<ChooseTool>();
    chooseTool->toolsArray = instruments;
    chooseTool->cameraGod = painter;
    SceneObject* entries = UiKit::Stretched(engine, "Instruments", *toolCard);
    const Ref<ChooseTool> tools(chooseTool);
    const Ref<ToolsList> marks(list);
    for (size_t i = 0; i < items.size(); ++i) {
        // Named after the instrument, so a scripted player can tell the entries apart.
        Button* entry = RoundButton(engine, items[i]->AssetName(), *entries, {0.0f, 0.0f}, EntrySize,
                                    EntryPosition(i, toolRows), Chosen);
        Picture(engine, entry->GameObject(), items[i]->ToolView(), EntrySize * 0.72f);
        list->_buttons.emplace_back(entry);
        const int index = int(i);
        entry->OnClick.Add([tools, marks, index] {
            if (ToolsList* l = marks.Get()) {
                l->OnClick(index);
            }
            if (ChooseTool* c = tools.Get()) {
                c->OnToolClick(index);
            }
        });
    }

    // The palette picker: one entry per palette, showing its colours.
    const size_t paletteRows = RowsFor(palettes->Items().size());
    SceneObject* paletteCard = PickerCard(engine, panel, "Palette Picker", "Palettes", paletteRows);
    auto* choosePalette = paletteCard->AddComponent<ChoosePalette>();
    choosePalette->palettes = palettes;
    choosePalette->slider = strip;
    choosePalette->brushes = toolCard;
    chooseTool->palette = paletteCard;
    const Ref<ChoosePalette> paletteChoice(choosePalette);
    const std::vector<const ColorItemSO*>& paletteItems = palettes->Items();
    for (size_t i = 0; i < paletteItems.size(); ++i) {
        Button* entry = RoundButton(engine, paletteItems[i]->AssetName(), *paletteCard, {0.0f, 0.0f}, EntrySize,
                                    EntryPosition(i, paletteRows), Chosen);
        const std::vector<Color>& colours = paletteItems[i]->ColorsList();
        // The palette's first colours on a ring inside the circle.
        const size_t shown = std::min<size_t>(colours.size(), 6);
        for (size_t k = 0; k < shown; ++k) {
            const float a = Mathf::PI * 0.5f + 2.0f * Mathf::PI * float(k) / float(std::max<size_t>(shown, 1));
            const Vector2 at = shown == 1 ? Vector2(0.0f) : Vector2(std::cos(a), std::sin(a)) * (EntrySize * 0.24f);
            SceneObject* dot = UiKit::Element(engine, "Colour", entry->GameObject(), {0.5f, 0.5f},
                                              {EntrySize * 0.3f, EntrySize * 0.3f}, at);
            UiKit::AddImage(*dot, UiKit::CircleSprite(), {colours[k].r, colours[k].g, colours[k].b, 1.0f});
        }
        const int index = int(i);
        entry->OnClick.Add([paletteChoice, index] {
            if (ChoosePalette* c = paletteChoice.Get()) {
                c->OnPaletteClick(index);
            }
        });
    }

    auto [toPalettes, closeTools] = CardButtons(engine, *toolCard, "Palettes");
    toPalettes->OnClick.Add([tools] {
        if (ChooseTool* c = tools.Get()) {
            c->PaletteClick();
        }
    });
    closeTools->OnClick.Add([tools] {
        if (ChooseTool* c = tools.Get()) {
            c->OnBackClick();
        }
    });
    auto [toTools, closePalettes] = CardButtons(engine, *paletteCard, "Brushes");
    toTools->OnClick.Add([paletteChoice] {
        if (ChoosePalette* c = paletteChoice.Get()) {
            c->ToolsClick();
        }
    });
    closePalettes->OnClick.Add([paletteChoice] {
        if (ChoosePalette* c = paletteChoice.Get()) {
            c->OnBackClick();
        }
    });

    const Ref<SceneObject> toolCardRef(toolCard);
    const Ref<SceneObject> paletteCardRef(paletteCard);
    const Ref<PaintingCameraGod> painterRef(painter);
    openTools->OnClick.Add([toolCardRef, paletteCardRef, marks, painterRef, instruments] {
        SceneObject* card = toolCardRef.Get();
        if (!card) {
            return;
        }
        const bool open = !card->ActiveSelf();
        if (SceneObject* other = paletteCardRef.Get()) {
            other->SetActive(false);
        }
        card->SetActive(open);
        // The stages change the instrument too: mark the one in hand.
        const PaintingCameraGod* p = painterRef.Get();
        const auto& all = instruments->Items();
        const auto it = p ? std::find(all.begin(), all.end(), p->Tool()) : all.end();
        if (ToolsList* l = marks.Get(); l && open && it != all.end()) {
            l->OnClick(int(it - all.begin()));
        }
    });
    openPalettes->OnClick.Add([toolCardRef, paletteCardRef] {
        SceneObject* card = paletteCardRef.Get();
        if (!card) {
            return;
        }
        if (SceneObject* other = toolCardRef.Get()) {
            other->SetActive(false);
        }
        card->SetActive(!card->ActiveSelf());
    });
}

} // namespace voralind
