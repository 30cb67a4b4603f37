// The workshop's stage panels on one screen canvas (a portrait phone's 1080 × 1920
// units): molding, rim shaping, cutting and painting, each with its progress bar and
// the two coin labels at 70 % and at the end; the tracing stages' panels add the done
// button and the undo buttons; the rim panel adds a tips card.
#include "crafting/CuttingPanel.h"
#include "crafting/InGameCanvasController.h"
#include "crafting/MoldingEdgePanel.h"
#include "crafting/MoldingEdgeUI.h"
#include "crafting/MoldingPanel.h"
#include "crafting/PaintingPanel.h"
#include "crafting/SimpleBonusMoney.h"
#include "crafting/SimpleDoneButton.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "scenes/workshop/UiKit.h"
#include "scenes/workshop/WorkshopBuilders.h"

namespace voralind {
namespace {

// Builds the canvas as a tree of panels and wires the widgets to the scripts that drive them.
// StagePanel gives each panel the same base of canvas group, animator and progress bar;
// AddTracingButtons and AddRimTips then add what only some stages need, and BuildInGameCanvas
// registers the finished panel with the controller. Clicks travel from a button's OnClick to the
// panel or tips script through a Ref captured by the handler. The code only sets up the starting
// state: the panels are inactive, the bars empty and the coin amounts blank.
constexpr Color Ink{0.33f, 0.20f, 0.12f, 1.0f};
// Used twice in ProgressBar, for the element's layout and for its BarMachine, so the animated
// place and the laid-out place stay the same.
constexpr Vector2 BarPosition{0.0f, -140.0f}; // from the top of the screen

// The anchor's x is a fraction of the mask's width, so the label stands over the point the fill
// reaches at that progress. With a mask 768 wide, 0.7 puts it 537.6 from the left end, and 1.0 at
// the right end.
SimpleBonusMoney* BonusLabel(Engine& engine, SceneObject& mask, const char* name, float at)
{
    SceneObject* label = UiKit::Element(engine, name, mask, {at, 1.0f}, {130.0f, 72.0f}, {0.0f, 30.0f}, {0.5f, 0.0f});
    auto* bonus = label->AddComponent<SimpleBonusMoney>();
    bonus->SetAnimator(label->AddComponent<Animator>(UiKit::PopMachine()));
    SceneObject* coin = UiKit::Element(engine, "Coin", *label, {0.0f, 0.5f}, {64.0f, 64.0f}, {34.0f, 0.0f});
    UiKit::AddImage(*coin, UiKit::CoinSprite(), Color::White());
    SceneObject* amount = UiKit::Element(engine, "Amount", *label, {1.0f, 0.5f}, {70.0f, 72.0f}, {-32.0f, 0.0f});
    bonus->SetMoneyText(UiKit::AddText(*amount, "", 50.0f, Ink, TextAnchor::MiddleLeft));
    return bonus;
}

// The fill, the tick, the marker and both coin labels are children of the mask and not of the
// track, so a given fraction means the same place for all of them. Parenting one to the track
// would shift it by the inset.
SimpleProgressBarUI* ProgressBar(Engine& engine, SceneObject& panel)
{
    SceneObject* root = UiKit::Element(engine, "ProgressBar", panel, {0.5f, 1.0f}, {860.0f, 170.0f}, BarPosition,
                                       {0.5f, 1.0f});
    auto* bar = root->AddComponent<SimpleProgressBarUI>();
    bar->SetAnimator(root->AddComponent<Animator>(UiKit::BarMachine(BarPosition, 320.0f)));

    SceneObject* track = UiKit::Element(engine, "Track", *root, {0.5f, 0.0f}, {800.0f, 64.0f}, {0.0f, 46.0f});
    UiKit::AddImage(*track, UiKit::CapsuleSprite(), {0.27f, 0.17f, 0.11f, 0.55f});
    SceneObject* mask = UiKit::Stretched(engine, "Mask", *track);
    // Insets of 16 at the sides and 14 above and below leave 768 × 36 of the 800 × 64 track, which
    // is why the tick is 36 high.
    mask->GetComponent<RectTransform>()->Stretch(16.0f, 14.0f, 16.0f, 14.0f);
    bar->SetMask(mask->GetComponent<RectTransform>());

    SceneObject* fill = UiKit::Stretched(engine, "Fill", *mask);
    Image* fillImage = UiKit::AddImage(*fill, UiKit::CapsuleSprite(), {1.0f, 0.63f, 0.22f, 1.0f});
    // A filled image is uncovered from the left rather than scaled, so the capsule's round end
    // isn't squashed at low progress.
    fillImage->SetType(ImageType::Filled);
    fillImage->SetFillMethod(FillMethod::Horizontal);
    fillImage->SetFillOrigin(FillOrigin::Left);
    fillImage->SetFillAmount(0.0f);
    bar->SetFillImage(fillImage);

    SceneObject* tick = UiKit::Element(engine, "Tick", *mask, {SimpleProgressBarUI::FirstBonusFill, 0.5f}, {6.0f, 36.0f});
    UiKit::AddImage(*tick, nullptr, {1.0f, 1.0f, 1.0f, 0.6f});

    // Created after the fill and the tick so that it draws over them. It starts at the left end,
    // matching the fill amount of 0.
    SceneObject* marker = UiKit::Element(engine, "Marker", *mask, {0.0f, 0.5f}, {66.0f, 66.0f});
    UiKit::AddImage(*marker, UiKit::CircleSprite(), Color::White());
    SceneObject* dot = UiKit::Element(engine, "Dot", *marker, {0.5f, 0.5f}, {34.0f, 34.0f});
    UiKit::AddImage(*dot, UiKit::CircleSprite(), {1.0f, 0.63f, 0.22f, 1.0f});
    bar->SetMarker(marker->GetComponent<RectTransform>());

    // C++ leaves open which of these two calls runs first, so nothing may rely on the sibling
    // order of the labels. They don't overlap: their anchors are about 230 apart and each is 130
    // wide.
    bar->SetBonusLabels(BonusLabel(engine, *mask, "Bonus 70%", SimpleProgressBarUI::FirstBonusFill),
                        BonusLabel(engine, *mask, "Bonus 100%", 1.0f));
    return bar;
}

// A panel over the whole canvas, inactive until its stage asks for it.
template <typename Panel>
Panel* StagePanel(Engine& engine, SceneObject& canvas, const char* name, InGamePanelType type)
{
    // Panel has to be a component with SetPanelType and SetProgressBar. The concrete type is
    // returned so that the caller can pass it on to AddTracingButtons or AddRimTips before
    // registering it.
    SceneObject* object = UiKit::Stretched(engine, name, canvas);
    object->SetActive(false);
    object->AddComponent<CanvasGroup>();
    object->AddComponent<Animator>(UiKit::PanelMachine());
    auto* panel = object->AddComponent<Panel>();
    panel->SetPanelType(type);
    panel->SetProgressBar(ProgressBar(engine, *object));
    return panel;
}

// Works on the TracingStagePanel base, so cutting and painting get the same buttons from one
// place.
void AddTracingButtons(Engine& engine, TracingStagePanel& panel)
{
    SceneObject& object = panel.GameObject();
    Button* done = UiKit::CapsuleButton(engine, "Done", object, {1.0f, 0.0f}, {320.0f, 128.0f}, {-210.0f, 190.0f},
                                        "Done", {0.35f, 0.70f, 0.36f, 1.0f});
    auto* doneButton = done->GameObject().AddComponent<SimpleDoneButton>();
    doneButton->SetButton(done);
    doneButton->SetAnimator(done->GameObject().AddComponent<Animator>(UiKit::DoneButtonMachine()));
    // The handler holds a Ref and asks it for the panel at each click; if the panel is gone, the
    // click does nothing.
    Ref<TracingStagePanel> self(&panel);
    done->OnClick.Add([self] {
        if (TracingStagePanel* p = self.Get()) {
            p->NextState();
        }
    });
    panel.SetDoneButton(doneButton);

    Button* withAds = UiKit::CapsuleButton(engine, "Undo (advert)", object, {0.0f, 0.0f}, {300.0f, 128.0f},
                                           {200.0f, 190.0f}, "Undo", {0.35f, 0.52f, 0.80f, 1.0f});
    SceneObject* badge = UiKit::Element(engine, "Advert", withAds->GameObject(), {1.0f, 1.0f}, {78.0f, 50.0f},
                                        {-10.0f, 6.0f});
    UiKit::AddImage(*badge, UiKit::CapsuleSprite(), {0.95f, 0.78f, 0.20f, 1.0f});
    UiKit::AddText(*UiKit::Stretched(engine, "Label", *badge), "AD", 30.0f, Ink);
    // Has the same anchor, size and offset as the advert button, so only one of the two should be
    // active at a time. The advert one is on at the start, and the panel gets both objects to
    // switch between them.
    Button* plain = UiKit::CapsuleButton(engine, "Undo", object, {0.0f, 0.0f}, {300.0f, 128.0f}, {200.0f, 190.0f},
                                         "Undo", {0.35f, 0.52f, 0.80f, 1.0f});
    plain->GameObject().SetActive(false);
    panel.SetUndoButtons(&withAds->GameObject(), &plain->GameObject());
}

void AddRimTips(Engine& engine, MoldingEdgePanel& panel)
{
    SceneObject& object = panel.GameObject();
    auto* tips = object.AddComponent<MoldingEdgeUI>();
    Button* open = UiKit::CapsuleButton(engine, "Tips", object, {1.0f, 1.0f}, {120.0f, 120.0f}, {-110.0f, -400.0f},
                                        "?", {0.95f, 0.63f, 0.25f, 1.0f});
    // The button is square here, so the capsule picture is replaced by a circle; the close button
    // below gets the same.
    open->GameObject().GetComponent<Image>()->SetSprite(UiKit::CircleSprite());

    // The card's top edge is 400 below the top of the screen, while the progress bar takes 140 to
    // 310, so the bar stays visible with the tips open.
    SceneObject* card = UiKit::Element(engine, "Tips Card", object, {0.5f, 1.0f}, {860.0f, 250.0f}, {0.0f, -400.0f},
                                       {0.5f, 1.0f});
    UiKit::AddImage(*card, nullptr, {1.0f, 0.97f, 0.92f, 0.92f});
    SceneObject* text = UiKit::Stretched(engine, "Text", *card);
    // The wider margin of 130 on the right leaves room for the close button in the card's upper
    // corner.
    text->GetComponent<RectTransform>()->Stretch(40.0f, 30.0f, 130.0f, 30.0f);
    UiKit::AddText(*text, "Swipe right or up to raise the rim,\nleft or down to lower it.", 44.0f, Ink,
                   TextAnchor::MiddleLeft);
    Button* close = UiKit::CapsuleButton(engine, "Close", *card, {1.0f, 1.0f}, {90.0f, 90.0f}, {-60.0f, -60.0f},
                                         "x", {0.80f, 0.45f, 0.35f, 1.0f});
    close->GameObject().GetComponent<Image>()->SetSprite(UiKit::CircleSprite());
    card->SetActive(false);
    // The close button is switched off in its own right besides being a child of the inactive
    // card. Turning on the card alone wouldn't reveal it, so the script gets it separately through
    // SetShowButtons.
    close->GameObject().SetActive(false);

    tips->SetEdgesPanel(card);
    tips->SetHideButtons({&open->GameObject()});
    tips->SetShowButtons({&close->GameObject()});
    Ref<MoldingEdgeUI> ui(tips);
    open->OnClick.Add([ui] {
        if (MoldingEdgeUI* u = ui.Get()) {
            u->OnShow();
        }
    });
    close->OnClick.Add([ui] {
        if (MoldingEdgeUI* u = ui.Get()) {
            u->OnHide();
        }
    });
}

} // namespace

void BuildInGameCanvas(WorkshopContext& context)
{
    Engine& engine = context.engine;
    SceneObject* canvasObject = engine.CreateObject("InGameCanvas");
    canvasObject->SetLayer(LayerMask::UI);
    canvasObject->AddComponent<Canvas>();
    auto* controller = canvasObject->AddComponent<InGameCanvasController>();

    controller->AddPanel(StagePanel<MoldingPanel>(engine, *canvasObject, "MoldingPanel", InGamePanelType::Molding));
    auto* edge = StagePanel<MoldingEdgePanel>(engine, *canvasObject, "MoldingEdgePanel", InGamePanelType::MoldingEdge);
    AddRimTips(engine, *edge);
    controller->AddPanel(edge);
    auto* cutting = StagePanel<CuttingPanel>(engine, *canvasObject, "CuttingPanel", InGamePanelType::Cutting);
    AddTracingButtons(engine, *cutting);
    controller->AddPanel(cutting);
    auto* painting = StagePanel<PaintingPanel>(engine, *canvasObject, "PaintingPanel", InGamePanelType::Painting);
    AddTracingButtons(engine, *painting);
    controller->AddPanel(painting);
    // BuildFinishStage adds its result stars and fade to this canvas only if the pointer is set,
    // so this function has to run before it. Running first also puts the panels beneath those
    // overlays.
    context.canvas = controller;
}

} // namespace voralind
