/*
 * Puts the store together in code: the shop room, the main menu, the panels that pay out a
 * finished order, and the fade that leads to another scene. BuildStoreScene runs the helpers in a
 * fixed order, since later objects need earlier ones and the progress controller books the
 * returned order as soon as it wakes. That controller is therefore created switched off, given its
 * canvases and hooks, and switched on last. Buttons and hooks reach their targets through Ref or
 * an Instance() look-up at the time of the call, so a target that is gone leads to no action
 * instead of a stale pointer.
 */
#include "scenes/StoreScene.h"

#include "data/DataAssets.h"
#include "data/ProgressLevelListSO.h"
#include "platform/Animation.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/Sdk.h"
#include "platform/UI.h"
#include "progress/GiftsSystem.h"
#include "progress/InitMegaGameData.h"
#include "progress/InteriorSystem.h"
#include "progress/PlatesPurchaseSystem.h"
#include "progress/SkinSystem.h"
#include "progress/StoreSystem.h"
#include "progress/TimeProcessor.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneServices.h"
#include "services/AdsController.h"
#include "scenes/workshop/MeshShapes.h"
#include "scenes/workshop/UiKit.h"
#include "ui/ButtonBehaviour.h"
#include "ui/LevelChangerScript.h"
#include "ui/MainMenuPanel.h"
#include "ui/OrderCompletePanel.h"
#include "ui/OrdersUIController.h"
#include "ui/PlateCompletePanel.h"
#include "ui/ProgressController.h"
#include "ui/SimpleMoneyController.h"
#include "ui/StoreCanvasController.h"
#include "ui/StoreRewardCanvasController.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace voralind {
namespace {

constexpr Color Ink{0.33f, 0.20f, 0.12f, 1.0f};
// Slightly see-through on the main menu's order card; the payout and plate cards take the same
// colour with alpha 1.
constexpr Color Card{1.0f, 0.98f, 0.95f, 0.96f};
constexpr Color Terracotta{0.80f, 0.45f, 0.30f, 1.0f};
constexpr Color CraftGreen{0.35f, 0.70f, 0.36f, 1.0f};
constexpr Color AdvertBlue{0.30f, 0.52f, 0.82f, 1.0f};

// Makes a new material on each call, so BuildRoom calls it once per colour and shares the result,
// as with the one shelf material on all three shelves.
MaterialPtr Paint(const char* name, Color color)
{
    auto material = std::make_shared<Material>("Standard");
    material->SetName(name);
    material->SetColor("_Color", color);
    return material;
}

// The position is relative to the parent. The name serves both the object and its box mesh, and a
// new mesh is made for each part.
void Part(Engine& engine, const char* name, SceneObject& parent, Vector3 size, const MaterialPtr& material,
          Vector3 position)
{
    SceneObject* object = engine.CreateObject(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshRenderer>(MeshShapes::Box(name, size), material);
}

// The shop: a plank floor, a plastered back wall, a counter in front and shelves behind
// it with a few pots standing on them. The camera looks over the counter at the shelves.
void BuildRoom(Engine& engine)
{
    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(std::string(Camera::MainCameraTag));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.93f, 0.86f, 0.76f, 1.0f});
    camera->SetFieldOfView(50.0f);
    cameraObject->GetTransform().SetPosition({0.0f, 1.6f, -4.0f});
    // From 1.6 high and 4 back, the view drops 0.45 on its way to the target, about 6 degrees
    // downwards, which brings the counter into the lower part of the picture.
    cameraObject->GetTransform().LookAt({0.0f, 1.15f, 0.0f});

    SceneObject* room = engine.CreateObject("Shop");
    const MaterialPtr floor = Paint("Floor", {0.62f, 0.44f, 0.30f, 1.0f});
    const MaterialPtr wall = Paint("Wall", {0.95f, 0.88f, 0.78f, 1.0f});
    const MaterialPtr ceiling = Paint("Ceiling", {0.98f, 0.95f, 0.90f, 1.0f});
    const MaterialPtr wood = Paint("Counter", {0.55f, 0.33f, 0.20f, 1.0f});
    const MaterialPtr top = Paint("Counter top", {0.72f, 0.52f, 0.36f, 1.0f});
    const MaterialPtr shelf = Paint("Shelf", {0.66f, 0.45f, 0.29f, 1.0f});
    // The positions work as box centres: the floor's top lies at height 0, the counter reaches
    // from 0 to 0.9 and its top from 0.9 to 0.96. Change a height and the centre has to move by
    // half as much.
    Part(engine, "Floor", *room, {8.0f, 0.1f, 8.0f}, floor, {0.0f, -0.05f, 1.0f});
    Part(engine, "Back Wall", *room, {8.0f, 4.0f, 0.1f}, wall, {0.0f, 2.0f, 2.2f});
    Part(engine, "Ceiling", *room, {8.0f, 0.1f, 8.0f}, ceiling, {0.0f, 3.2f, 1.0f});
    Part(engine, "Counter", *room, {2.6f, 0.9f, 0.6f}, wood, {0.0f, 0.45f, -0.6f});
    Part(engine, "Counter Top", *room, {2.75f, 0.06f, 0.7f}, top, {0.0f, 0.93f, -0.6f});
    const MaterialPtr pots[] = {Paint("Pot", Terracotta), Paint("Pot blue", {0.36f, 0.52f, 0.66f, 1.0f}),
                                Paint("Pot cream", {0.92f, 0.84f, 0.70f, 1.0f})};
    // The outline runs from the axis at the bottom to the axis at 0.3, so the turned pot is closed
    // at both ends. One mesh serves all 15 pots.
    const MeshPtr pot = MeshShapes::Lathe("Shelf pot", {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.14f, 0.12f}, {0.09f, 0.26f},
                                                       {0.11f, 0.3f}, {0.0f, 0.3f}});
    for (int row = 0; row < 3; ++row) {
        // Shelves at 1.0, 1.6 and 2.2: the gap of 0.6 leaves room above pots 0.3 tall.
        const float y = 1.0f + 0.6f * float(row);
        Part(engine, "Shelf", *room, {3.4f, 0.05f, 0.35f}, shelf, {0.0f, y, 2.0f});
        for (int i = 0; i < 5; ++i) {
            SceneObject* object = engine.CreateObject("Pot", &room->GetTransform());
            // The pots stand at -1.3, -0.65, 0, 0.65 and 1.3, inside a shelf that reaches 1.7 to
            // either side. Adding 0.025, half the board's thickness, puts them on its surface.
            object->GetTransform().SetLocalPosition({-1.3f + 0.65f * float(i), y + 0.025f, 2.0f});
            // Shifting by the row gives 0, 1, 2, 0, 1 on the first shelf and 1, 2, 0, 1, 2 on the
            // next, so neighbours differ both along a shelf and between shelves.
            object->AddComponent<MeshRenderer>(pot, pots[(row + i) % 3]);
        }
    }
}

// The shared base of the four panels. It is switched off before its components go on, so callers
// can add their panel script and children while it sleeps; nothing in these builders switches it
// on, that is left to the canvas controllers.
SceneObject* Panel(Engine& engine, SceneObject& canvas, const char* name)
{
    SceneObject* object = UiKit::Stretched(engine, name, canvas);
    object->SetActive(false);
    object->AddComponent<CanvasGroup>();
    object->AddComponent<Animator>(UiKit::PanelMachine());
    return object;
}

// A higher sorting order lies in front: the store uses 0, the rewards 10, and the level changer's
// fade 100, so the fade covers both.
SceneObject* CanvasObject(Engine& engine, const char* name, int sortingOrder)
{
    SceneObject* object = engine.CreateObject(name);
    object->SetLayer(LayerMask::UI);
    object->AddComponent<voralind::Canvas>()->SetSortingOrder(sortingOrder);
    return object;
}

// A counter with its picture: the coins or diamonds the player has.
SimpleMoneyController* Counter(Engine& engine, SceneObject& parent, const char* name, SpritePtr icon,
                               Vector2 position)
{
    SceneObject* object = UiKit::Element(engine, name, parent, {0.5f, 1.0f}, {300.0f, 100.0f}, position);
    UiKit::AddImage(*object, UiKit::CapsuleSprite(), {0.0f, 0.0f, 0.0f, 0.25f});
    SceneObject* picture = UiKit::Element(engine, "Icon", *object, {0.0f, 0.5f}, {80.0f, 80.0f}, {50.0f, 0.0f});
    UiKit::AddImage(*picture, std::move(icon), Color::White());
    SceneObject* label = UiKit::Element(engine, "Value", *object, {0.5f, 0.5f}, {180.0f, 90.0f}, {40.0f, 0.0f});
    auto* counter = object->AddComponent<SimpleMoneyController>();
    // The "0" holds the place until the controller writes an amount. The controller sits on the
    // counter's own object, not on the label.
    counter->SetText(UiKit::AddText(*label, "0", 56.0f, Color::White()));
    return counter;
}

// Hands the craft button's behaviour back through craftBehaviour, because it still needs the
// progress controller, which BuildStoreScene creates later. The reference is always set before the
// return.
MainMenuPanel* BuildMainPanel(Engine& engine, SceneObject& canvas, LevelChangerScript& changer,
                              ButtonBehaviour*& craftBehaviour)
{
    SceneObject* object = Panel(engine, canvas, "MainMenuPanel");
    auto* panel = object->AddComponent<MainMenuPanel>();

    // Looks like a Counter but is built by hand: here the panel holds the coin and diamond texts
    // itself, with no SimpleMoneyController between. A change to the look of one has to be made in
    // the other too.
    SceneObject* coins = UiKit::Element(engine, "Coins", *object, {0.5f, 1.0f}, {300.0f, 100.0f}, {-180.0f, -110.0f});
    UiKit::AddImage(*coins, UiKit::CapsuleSprite(), {0.0f, 0.0f, 0.0f, 0.25f});
    UiKit::AddImage(*UiKit::Element(engine, "Icon", *coins, {0.0f, 0.5f}, {80.0f, 80.0f}, {50.0f, 0.0f}),
                    Assets::LoadSprite("Pictures/Coin.png"), Color::White());
    panel->SetMoneyText(UiKit::AddText(
        *UiKit::Element(engine, "Value", *coins, {0.5f, 0.5f}, {180.0f, 90.0f}, {40.0f, 0.0f}), "0", 56.0f,
        Color::White()));
    SceneObject* diamonds =
        UiKit::Element(engine, "Diamonds", *object, {0.5f, 1.0f}, {300.0f, 100.0f}, {180.0f, -110.0f});
    UiKit::AddImage(*diamonds, UiKit::CapsuleSprite(), {0.0f, 0.0f, 0.0f, 0.25f});
    UiKit::AddImage(*UiKit::Element(engine, "Icon", *diamonds, {0.0f, 0.5f}, {80.0f, 80.0f}, {50.0f, 0.0f}),
                    Assets::LoadSprite("Pictures/Diamond.png"), Color::White());
    panel->SetDiamondsText(UiKit::AddText(
        *UiKit::Element(engine, "Value", *diamonds, {0.5f, 0.5f}, {180.0f, 90.0f}, {40.0f, 0.0f}), "0", 56.0f,
        Color::White()));

    // The day and its customers: the served ones dark, the waiting ones pale.
    SceneObject* card = UiKit::Element(engine, "Orders", *object, {0.5f, 1.0f}, {700.0f, 220.0f}, {0.0f, -300.0f});
    UiKit::AddImage(*card, UiKit::CapsuleSprite(), Card);
    SceneObject* day = UiKit::Element(engine, "Day", *card, {0.5f, 1.0f}, {600.0f, 90.0f}, {0.0f, -60.0f});
    SceneObject* strip = UiKit::Element(engine, "Order Strip", *card, {0.5f, 0.0f}, {600.0f, 80.0f}, {0.0f, 65.0f});
    auto* orders = strip->AddComponent<OrdersUIController>();
    orders->SetDayText(UiKit::AddText(*day, "Day 1", 64.0f, Ink));
    orders->SetFigure(UiKit::CircleSprite(), Terracotta, {0.80f, 0.70f, 0.60f, 1.0f}, 64.0f, 24.0f);
    panel->SetOrdersUI(orders);

    Button* craft = UiKit::CapsuleButton(engine, "Craft", *object, {0.5f, 0.0f}, {560.0f, 180.0f}, {0.0f, 260.0f},
                                         "Craft", CraftGreen);
    auto* behaviour = craft->GameObject().AddComponent<ButtonBehaviour>();
    craftBehaviour = behaviour;
    behaviour->SetScaleTarget(&craft->GameObject());
    Ref<LevelChangerScript> changerRef(&changer);
    // A tap takes two steps: the button's OnClick calls ButtonBehaviour, and OnStartLevel is the
    // action stored there. Wiring the button straight to the changer would bypass the behaviour.
    behaviour->SetAction([changerRef] {
        if (LevelChangerScript* c = changerRef.Get()) {
            c->OnStartLevel();
        }
    });
    Ref<ButtonBehaviour> behaviourRef(behaviour);
    craft->OnClick.Add([behaviourRef] {
        if (ButtonBehaviour* b = behaviourRef.Get()) {
            b->OnClick();
        }
    });
    panel->SetCraftButton(craft);
    // The changer gets the button as well as the behaviour's action, so it has to exist before
    // this panel is built.
    changer.SetButton(craft);
    return panel;
}

// One layout for the order's coins and the day's diamonds. PanelType must offer SetAmountTexts,
// SetButtons, OnNextClick and OnRewardedAdClick. nextName and tripleName name the button objects
// and are not shown: the labels stay "Next" and "x3" on both panels.
template <typename PanelType>
PanelType* BuildPayoutPanel(Engine& engine, SceneObject& canvas, const char* name, const char* title,
                            const char* icon, const char* nextName, const char* tripleName)
{
    SceneObject* object = Panel(engine, canvas, name);
    SceneObject* shade = UiKit::Stretched(engine, "Shade", *object);
    UiKit::AddImage(*shade, nullptr, {0.20f, 0.12f, 0.08f, 0.45f});
    SceneObject* card = UiKit::Element(engine, "Card", *object, {0.5f, 0.5f}, {860.0f, 900.0f}, {0.0f, 60.0f});
    // Takes the shared card colour but not its alpha of 0.96, so the shade and the shop do not
    // show through the amounts.
    UiKit::AddImage(*card, nullptr, {Card.r, Card.g, Card.b, 1.0f});
    auto* panel = object->AddComponent<PanelType>();
    Text* titleText = UiKit::AddText(
        *UiKit::Element(engine, "Title", *card, {0.5f, 1.0f}, {800.0f, 200.0f}, {0.0f, -130.0f}), title, 76.0f,
        Terracotta);
    // Has to be if constexpr: the call is then compiled for DayCompletePanel alone, and
    // OrderCompletePanel can do without a SetTitleText. The order panel keeps the title given
    // here.
    if constexpr (std::is_same_v<PanelType, DayCompletePanel>) {
        panel->SetTitleText(titleText);
    }
    SceneObject* reward = UiKit::Element(engine, "Reward", *card, {0.5f, 0.5f}, {500.0f, 150.0f}, {0.0f, 60.0f});
    UiKit::AddImage(*UiKit::Element(engine, "Icon", *reward, {0.0f, 0.5f}, {130.0f, 130.0f}, {80.0f, 0.0f}),
                    Assets::LoadSprite(icon), Color::White());
    Text* amount =
        UiKit::AddText(*UiKit::Element(engine, "Amount", *reward, {0.5f, 0.5f}, {300.0f, 140.0f}, {70.0f, 0.0f}),
                       "0", 110.0f, Ink);
    Button* tripled = UiKit::CapsuleButton(engine, tripleName, *card, {0.5f, 0.0f}, {560.0f, 140.0f},
                                           {0.0f, 300.0f}, "x3", AdvertBlue);
    Text* tripledText = UiKit::AddText(
        *UiKit::Element(engine, "Tripled", tripled->GameObject(), {1.0f, 0.5f}, {160.0f, 120.0f}, {-90.0f, 0.0f}),
        "0", 52.0f, Color::White());
    Button* next = UiKit::CapsuleButton(engine, nextName, *card, {0.5f, 0.0f}, {420.0f, 130.0f}, {0.0f, 120.0f},
                                        "Next", CraftGreen);
    // Both texts start at "0" and belong to the panel from here on: the plain amount on the card
    // and the tripled one on the advert button.
    panel->SetAmountTexts(amount, tripledText);
    panel->SetButtons(next, tripled);
    // One Ref is copied into both handlers, so each checks for itself that the panel still exists.
    Ref<PanelType> self(panel);
    next->OnClick.Add([self] {
        if (PanelType* p = self.Get()) {
            p->OnNextClick();
        }
    });
    tripled->OnClick.Add([self] {
        if (PanelType* p = self.Get()) {
            p->OnRewardedAdClick();
        }
    });
    return panel;
}

// The plate's stars and the gift meter, then Next to the order panel.
PlateCompletePanel* BuildPlatePanel(Engine& engine, SceneObject& canvas)
{
    SceneObject* object = Panel(engine, canvas, "PlateCompletePanel");
    UiKit::AddImage(*UiKit::Stretched(engine, "Shade", *object), nullptr, {0.20f, 0.12f, 0.08f, 0.45f});
    SceneObject* card = UiKit::Element(engine, "Card", *object, {0.5f, 0.5f}, {860.0f, 900.0f}, {0.0f, 60.0f});
    UiKit::AddImage(*card, nullptr, {Card.r, Card.g, Card.b, 1.0f});
    auto* panel = object->AddComponent<PlateCompletePanel>();
    UiKit::AddText(*UiKit::Element(engine, "Title", *card, {0.5f, 1.0f}, {800.0f, 140.0f}, {0.0f, -110.0f}),
                   "Plate finished", 76.0f, Terracotta);
    std::vector<SceneObject*> stars;
    for (int i = 0; i < 3; ++i) {
        // Gives (-220, 80), (0, 110) and (220, 80): three stars in a row with the middle one
        // raised by 30.
        const Vector2 at{-220.0f + 220.0f * float(i), i == 1 ? 110.0f : 80.0f};
        SceneObject* slot = UiKit::Element(engine, "Star Slot", *card, {0.5f, 0.5f}, {190.0f, 190.0f}, at);
        UiKit::AddImage(*slot, Assets::LoadSprite("Pictures/StarEmpty.png"), Color::White());
        // The full star is a child of the empty one and has its size, so it covers it exactly;
        // when it is hidden, the empty star stays visible.
        SceneObject* star = UiKit::Element(engine, "Star", *slot, {0.5f, 0.5f}, {190.0f, 190.0f});
        UiKit::AddImage(*star, Assets::LoadSprite("Pictures/Star.png"), Color::White());
        star->AddComponent<Animator>(UiKit::PopMachine());
        // Only the full stars go to the panel, from left to right, so index 0 is the left one.
        stars.push_back(star);
    }
    panel->SetStars(std::move(stars));
    SceneObject* wow = UiKit::Element(engine, "Wow", *card, {0.5f, 0.5f}, {500.0f, 110.0f}, {0.0f, -90.0f});
    UiKit::AddText(*wow, "WOW!", 90.0f, CraftGreen);
    wow->AddComponent<Animator>(UiKit::PopMachine());
    panel->SetWowText(wow);
    SceneObject* meter = UiKit::Element(engine, "Gift Meter", *card, {0.5f, 0.0f}, {600.0f, 70.0f}, {0.0f, 300.0f});
    UiKit::AddImage(*meter, UiKit::CapsuleSprite(), {0.86f, 0.78f, 0.70f, 1.0f});
    // The fill spans the whole meter and is cut off by its fill amount instead of being resized,
    // so the capsule's round end is not squeezed at low values.
    Image* fill = UiKit::AddImage(*UiKit::Stretched(engine, "Fill", *meter), UiKit::CapsuleSprite(), AdvertBlue);
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    Text* percent = UiKit::AddText(*UiKit::Stretched(engine, "Percent", *meter), "0%", 44.0f, Color::White());
    panel->SetMeter(meter, fill, percent);
    Button* next = UiKit::CapsuleButton(engine, "Plate Next", *card, {0.5f, 0.0f}, {420.0f, 130.0f},
                                        {0.0f, 140.0f}, "Next", CraftGreen);
    // The panel receives the button's object, not the Button; the click is wired below.
    panel->SetNextButton(&next->GameObject());
    Ref<PlateCompletePanel> self(panel);
    next->OnClick.Add([self] {
        if (PlateCompletePanel* p = self.Get()) {
            p->OnNextClick();
        }
    });
    return panel;
}

} // namespace

// Builds the fade between scenes as an object of its own with a canvas below it. The script sits
// on the parent, which stays active while its canvas is switched off.
LevelChangerScript* BuildLevelChanger(Engine& engine)
{
    SceneObject* object = engine.CreateObject("LevelChanger");
    // The child's name is the script's own constant, so builder and script cannot drift apart; a
    // literal here could.
    SceneObject* canvas = engine.CreateObject(LevelChangerScript::CanvasChildName, &object->GetTransform());
    canvas->SetLayer(LayerMask::UI);
    canvas->AddComponent<voralind::Canvas>()->SetSortingOrder(100);
    canvas->SetActive(false); // the changer turns it on
    SceneObject* fade = UiKit::Stretched(engine, "Fade", *canvas);
    // The image is fully opaque and the group's alpha decides what is seen. Starting at 0, the
    // fade is invisible when the canvas is first switched on.
    fade->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    UiKit::AddImage(*fade, nullptr, {0.12f, 0.07f, 0.05f, 1.0f});
    auto* animator = fade->AddComponent<Animator>(UiKit::FadeMachine());
    auto* changer = object->AddComponent<LevelChangerScript>();
    changer->SetFadeAnimator(animator);
    // Going home early gets an interstitial ready for the store when none is.
    changer->SetInterstitialHook([] {
        // Does nothing without an advertising service, and asks for no second advert while one is
        // ready.
        if (IAdvertisingService* adverts = Adverts::Service(); adverts && !adverts->IsInterstitialReady()) {
            adverts->LoadInterstitial();
        }
    });
    return changer;
}

// The order of the calls is part of the set-up: record and owned systems, then the changer, then
// the canvases with their panels, and the progress controller last. When adding an object, place
// it after what it needs and before the final SetActive.
void BuildStoreScene(Engine& engine)
{
    // The player record first: the booking counts the order into it.
    engine.CreateObject("Start-up")->AddComponent<InitMegaGameData>();
    // The first scene of the process: its background music goes on into the workshop.
    SceneAudio::SoundManagerObject(engine);
    SceneAudio::BackgroundAudio(engine);
    // The crafted plates' ledger; marks the app as launched once it quits.
    engine.CreateObject("TimeProcessor")->AddComponent<TimeProcessor>();
    // What the player owns, each system loading its own file as it wakes: before the
    // booking, which moves the gift meter.
    SceneObject* owned = engine.CreateObject("Owned");
    owned->AddComponent<StoreSystem>();
    owned->AddComponent<PlatesPurchaseSystem>();
    owned->AddComponent<SkinSystem>();
    owned->AddComponent<GiftsSystem>();
    owned->AddComponent<InteriorSystem>();
    BuildSceneServices(engine, SceneServicesKind::Store);
    BuildRoom(engine);
    // Built before the main panel, whose craft button starts the level through it.
    LevelChangerScript* changer = BuildLevelChanger(engine);

    SceneObject* storeCanvas = CanvasObject(engine, "StoreCanvas", 0);
    auto* store = storeCanvas->AddComponent<StoreCanvasController>();
    // Filled in by BuildMainPanel and used near the end, once there is a progress controller to
    // give it.
    ButtonBehaviour* craft = nullptr;
    MainMenuPanel* main = BuildMainPanel(engine, *storeCanvas, *changer, craft);
    store->AddPanel(main);

    SceneObject* rewardCanvas = CanvasObject(engine, "StoreRewardCanvas", 10);
    rewardCanvas->SetActive(false); // the progress controller opens it after an order
    auto* reward = rewardCanvas->AddComponent<StoreRewardCanvasController>();
    // An order's payout opens with the stars; the order panel and the day panel are registered
    // with the same controller below.
    reward->SetStartPanelType(StoreRewardPanelType::PlateComplete);
    reward->AddPanel(BuildPlatePanel(engine, *rewardCanvas));
    auto* orderPanel = BuildPayoutPanel<OrderCompletePanel>(engine, *rewardCanvas, "OrderCompletePanel",
                                                            "Order complete!", "Pictures/Coin.png", "Next",
                                                            "Coins x3");
    // The counter is added after the panel is built because it hangs on the panel's own object,
    // outside the card, and shows what the player owns rather than what was just earned.
    orderPanel->SetCounter(Counter(engine, orderPanel->GameObject(), "Coin Counter",
                                   Assets::LoadSprite("Pictures/Coin.png"), {0.0f, -110.0f}));
    reward->AddPanel(orderPanel);
    auto* dayPanel = BuildPayoutPanel<DayCompletePanel>(engine, *rewardCanvas, "DayCompletePanel", "Day complete",
                                                        "Pictures/Diamond.png", "Day Next", "Diamonds x3");
    dayPanel->SetCounter(Counter(engine, dayPanel->GameObject(), "Diamond Counter",
                                 Assets::LoadSprite("Pictures/Diamond.png"), {0.0f, -110.0f}));
    reward->AddPanel(dayPanel);

    // Wired before it wakes: the controller books the returned order as it does.
    SceneObject* progressObject = engine.CreateObject("ProgressController");
    progressObject->SetActive(false);
    auto* progress = progressObject->AddComponent<ProgressController>();
    progress->SetDays(DataAssets::Get<ProgressLevelListSO>(ProgressLevelListSO::DefaultName));
    progress->SetCanvasController(store);
    progress->SetRewardCanvasController(reward);
    // Two steps on purpose: preview reads through a const pointer, and the change waits for
    // commit. GiftsSystem is looked up on each call; without one, preview gives 0 and 0 and commit
    // does nothing.
    progress->SetGiftMeter({.preview = [] {
                                const GiftsSystem* gifts = GiftsSystem::Instance();
                                return gifts ? gifts->PreviewOrder() : std::pair{0.0f, 0.0f};
                            },
                            .commit = [](float value) {
                                if (GiftsSystem* gifts = GiftsSystem::Instance()) {
                                    gifts->CommitOrder(value);
                                }
                            }});
    progress->SetInteriorUpgradeLeft([] {
        const InteriorSystem* interior = InteriorSystem::Instance();
        const std::array kinds{UpgradeType::Floor, UpgradeType::Decor, UpgradeType::Ceil};
        // True while at least one of the three kinds can still be upgraded: floor and decor at
        // their limit with the ceiling below it still gives true. Without an InteriorSystem the
        // answer is false.
        return interior && std::any_of(kinds.begin(), kinds.end(),
                                       [interior](UpgradeType kind) { return !interior->UpgradeIsMaxLevel(kind); });
    });
    // The panels' "x3" buttons: the advert's reward goes back to the panel that asked.
    reward->SetRewardedAdvert([](const std::string& placement, std::function<void()> onReward) {
        AdsController* ads = AdsController::Instance();
        // Returns without calling onReward, so the panel that asked gets no tripled amount.
        if (!ads || !ads->Available()) {
            Log::Warning("store", "No rewarded adverts: the plain reward stays");
            return;
        }
        // Only the exact name "DiamondsDayEnd" leads to the day's placement; any other text, a new
        // or misspelled one included, counts as the order's.
        const AdPlacement where = placement == "DiamondsDayEnd" ? AdPlacement::DayComplete : AdPlacement::OrderComplete;
        // The target is set before the advert is shown, so the reward has a receiver by the time
        // it can arrive. The callback is moved away here and must not be used below.
        ads->SetRewardTarget(where, std::move(onReward));
        ads->ShowRewardedAd(where);
    });
    // These three were built before the progress controller existed, so their links back to it are
    // set now, still ahead of its waking.
    reward->SetProgressController(progress);
    main->SetProgressController(progress);
    craft->SetProgressController(progress);
    // Must stay last. Switching the object on wakes the controller, which books the returned order
    // using the days, canvases and hooks set above; anything wired after this line would come too
    // late for that booking.
    progressObject->SetActive(true);
}

} // namespace voralind
