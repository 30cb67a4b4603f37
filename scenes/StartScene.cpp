/*
 * Authors a start screen in code and runs the change from one order to the next on it.
 * BuildStartScene creates the objects and hands the StartScene component references to the parts
 * it fills in. When it wakes, the component books the plate left in MegaGameData, puts a fresh
 * order in its place and writes both to the screen. Start then passes that order on and loads the
 * workshop. MegaGameData's PlateInfo is the state shared with the workshop, so the returned plate
 * has to be read before the new order replaces it.
 */
#include "scenes/StartScene.h"

#include "data/CraftingObjectSO.h"
#include "data/DataAssets.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "progress/CoinLedger.h"
#include "progress/InitMegaGameData.h"
#include "progress/MegaGameData.h"
#include "progress/SaveSystem.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneServices.h"
#include "scenes/Scenes.h"
#include "scenes/workshop/UiKit.h"

#include <algorithm>

namespace voralind {
namespace {

constexpr Color Backdrop{0.96f, 0.91f, 0.84f, 1.0f};
constexpr Color Ink{0.33f, 0.20f, 0.12f, 1.0f};
constexpr Color SoftInk{0.52f, 0.38f, 0.28f, 1.0f};
constexpr Color Card{1.0f, 0.98f, 0.95f, 1.0f};
constexpr Color Terracotta{0.80f, 0.45f, 0.30f, 1.0f};
constexpr Color StartGreen{0.35f, 0.70f, 0.36f, 1.0f};

// Text for the order card. The switch has no default label, so a compiler that checks enum
// switches can point out a rim added later without a name.
std::string RimName(EdgeTypeEnum rim)
{
    switch (rim) {
    case EdgeTypeEnum::NONE: return "No rim";
    case EdgeTypeEnum::STUPID: return "Straight rim";
    case EdgeTypeEnum::WAVY: return "Wavy rim";
    case EdgeTypeEnum::ROUND: return "Round rim";
    }
    // A value with no case above still shows something: 9 would read "Rim 9".
    return "Rim " + std::to_string(int(rim));
}

// The bytes \xC2\xB7 are a middle dot in UTF-8; the space after them also ends the hex escape. A
// straight rim with 12 sectors and painting reads "Straight rim · 12 sectors · cut and painted".
std::string Details(const CraftingObjectSO& design)
{
    return Concat(RimName(design.EdgeTypeEnum()), "  \xC2\xB7  ", design.SymmetryCount(), " sectors  \xC2\xB7  ",
                  design.PaintingIsEnabled() ? "cut and painted" : "cut only");
}

} // namespace

// Fetches the list anew on each call, so DesignAt, the booking and the "of" count on the card all
// go by the designs loaded at that moment.
std::vector<const CraftingObjectSO*> StartScene::Designs() { return DataAssets::All<CraftingObjectSO>(); }

const CraftingObjectSO* StartScene::DesignAt(const DayInfo& place)
{
    const std::vector<const CraftingObjectSO*> designs = Designs();
    // Has to come before the clamp: with no designs the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (designs.empty()) {
        return nullptr;
    }
    // As the day list's look-ups do: an index past the end (the list got shorter) clamps.
    const int index = std::clamp(place.DayOrderIndex(), 0, int(designs.size()) - 1);
    // With 5 designs, a place of 7 gives the last one, index 4, and a negative place gives index
    // 0.
    return designs[size_t(index)];
}

// The order of steps matters: the booking moves _dayInfo on, SetNextPlate picks the design from
// the moved place, and ShowOrder needs both the old plate and the new order.
void StartScene::Awake()
{
    _dayInfo = DayInfo::Load();
    // Kept in a member because SetNextPlate replaces PlateInfo, while ShowOrder and FinishedOrder
    // still need the plate that came back.
    _plateInfo = MegaGameData::PlateInfo();
    if (_plateInfo) {
        BookFinishedOrder();
    }
    SetNextPlate();
    ShowOrder();
}

// Awake calls this only with a plate in _plateInfo, which is read below without a check. The place
// moves on even without a player record; the order count and the coins need one.
void StartScene::BookFinishedOrder()
{
    // Whatever came back counts, with the stars and coins it holds: a craft left before
    // its end still moves the player on, as the store will.
    if (MegaGameData::UserInfo()) {
        MegaGameData::SetOrderNumber(MegaGameData::OrderNumber() + 1);
    }
    // The whole design list counts as one day, so its length goes along as the day's number of
    // orders.
    _dayInfo.IncreaseDayOrderIndex(int32_t(Designs().size()));
    // The order's coins are paid here until the store's reward panels take it over; the
    // plate unlock ledger grows with them.
    if (MegaGameData::UserInfo()) {
        CoinLedger::PayOrderCoins(_plateInfo->PlateMoney);
    }
}

void StartScene::SetNextPlate()
{
    // The override wins over the player's place but does not stop it: finished orders still move
    // _dayInfo on, so the turn continues from there once the override is cleared.
    const CraftingObjectSO* design = _designOverride ? _designOverride : DesignAt(_dayInfo);
    if (!design) {
        Log::Error("start", "There are no plate designs to craft");
        _order = nullptr;
        // PlateInfo is cleared too. If the returned plate stayed there, the next StartScene to
        // wake would find it and book it a second time.
        MegaGameData::SetPlateInfo(nullptr);
        return;
    }
    auto order = std::make_shared<CraftingPlateInfo>();
    order->CraftingObjectSo = design;
    order->Stars = 3;
    order->PlateMoney = 0;
    order->State = CraftingPlateState::Started;
    // Taken before the move below, which may leave the local pointer empty.
    _order = order;
    MegaGameData::SetPlateInfo(std::move(order));
}

// References are fetched one by one, so a text, picture or button that is not set or is gone
// leaves out its own part and the rest is still filled.
void StartScene::ShowOrder()
{
    const CraftingObjectSO* design = _order ? _order->CraftingObjectSo : nullptr;
    if (Text* name = _nameText.Get()) {
        name->SetText(design ? design->AssetName() : "No plate designs");
    }
    if (Text* details = _detailsText.Get()) {
        details->SetText(design ? Details(*design) : "");
    }
    if (Text* place = _placeText.Get()) {
        const int count = int(Designs().size());
        // Uses the same upper limit as DesignAt, so the number fits the design shown: with 5
        // designs, place 0 reads "Order 1 of 5" and place 7 "Order 5 of 5". Under an override the
        // line is blank, as the design does not come from that place.
        place->SetText(design && !_designOverride
                           ? Concat("Order ", std::min(_dayInfo.DayOrderIndex(), count - 1) + 1, " of ", count,
                                    "  \xC2\xB7  round ", _dayInfo.DayIndex() + 1)
                           : "");
    }
    if (Text* last = _lastOrderText.Get()) {
        const CraftingObjectSO* lastDesign = _plateInfo ? _plateInfo->CraftingObjectSo : nullptr;
        // Blank on a first start, and for a returned plate without a design. One star reads "1
        // star", any other number "stars".
        last->SetText(lastDesign ? Concat("Last: ", lastDesign->AssetName(), "  \xC2\xB7  ", _plateInfo->Stars,
                                          _plateInfo->Stars == 1 ? " star" : " stars", "  \xC2\xB7  ",
                                          _plateInfo->PlateMoney, " coins")
                                 : "");
    }
    // The plate as the player finished it last time, else a disc of its raw clay.
    Texture2DPtr picture =
        design ? SaveSystem::ImportTexture(design->AssetName(), SaveSystem::ClayTextureType::Finish) : nullptr;
    // Photo and clay exclude each other: a saved picture shows the photo, a design without one the
    // clay, and no design neither.
    if (SceneObject* frame = _photoFrame.Get()) {
        frame->SetActive(picture != nullptr);
    }
    // Without a picture the image keeps what it had; its frame was hidden just above.
    if (Image* image = _picture.Get(); image && picture) {
        image->SetSprite(Sprite::Create(picture));
        image->SetPreserveAspect(true);
    }
    if (SceneObject* frame = _clayFrame.Get()) {
        frame->SetActive(design && !picture);
    }
    if (Image* disc = _clayDisc.Get()) {
        if (design) {
            // The clay's alpha is replaced by 1, so a design colour with transparency still gives
            // a solid disc.
            const Color clay = design->FillColor();
            disc->SetColor({clay.r, clay.g, clay.b, 1.0f});
        }
    }
    if (Button* start = _startButton.Get()) {
        start->SetInteractable(_order != nullptr);
    }
}

// _starting is never set back in this class: the first tap that goes through decides, and further
// taps while the load is under way are dropped. The next start screen is a new component with the
// flag false.
void StartScene::OnStartClick()
{
    if (_starting || !_order) {
        return;
    }
    _starting = true;
    // The workshop reads the order from PlateInfo; make sure it is this one.
    MegaGameData::SetPlateInfo(_order);
    SceneManager::LoadScene(WorkshopSceneIndex);
}

// Objects are created from the outside in, as each element needs its parent. The texts the
// component fills start empty, and the component comes last, when all it refers to exists.
void BuildStartScene(Engine& engine)
{
    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(std::string(Camera::MainCameraTag));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Backdrop);

    // The player record first: the order count is booked into it.
    engine.CreateObject("Start-up")->AddComponent<InitMegaGameData>();
    // The first scene of the process: its background music goes on into the workshop.
    SceneAudio::SoundManagerObject(engine);
    SceneAudio::BackgroundAudio(engine);
    BuildSceneServices(engine, SceneServicesKind::Store);

    SceneObject* canvasObject = engine.CreateObject("StartCanvas");
    canvasObject->SetLayer(LayerMask::UI);
    canvasObject->AddComponent<Canvas>();
    SceneObject& canvas = *canvasObject;

    // Title
    SceneObject* title = UiKit::Element(engine, "Title", canvas, {0.5f, 1.0f}, {1000.0f, 170.0f}, {0.0f, -150.0f},
                                        {0.5f, 1.0f});
    UiKit::AddText(*title, "Voralind", 130.0f, Ink);
    SceneObject* subtitle = UiKit::Element(engine, "Subtitle", canvas, {0.5f, 1.0f}, {1000.0f, 70.0f},
                                           {0.0f, -320.0f}, {0.5f, 1.0f});
    UiKit::AddText(*subtitle, "a small pottery workshop", 48.0f, SoftInk);

    // The order card
    SceneObject* shadow = UiKit::Element(engine, "Card Shadow", canvas, {0.5f, 0.5f}, {900.0f, 1020.0f}, {10.0f, 6.0f});
    UiKit::AddImage(*shadow, nullptr, {0.55f, 0.40f, 0.28f, 0.18f});
    SceneObject* card = UiKit::Element(engine, "Order Card", canvas, {0.5f, 0.5f}, {900.0f, 1020.0f}, {0.0f, 20.0f});
    UiKit::AddImage(*card, nullptr, Card);
    SceneObject* stripe = UiKit::Element(engine, "Stripe", *card, {0.5f, 1.0f}, {900.0f, 16.0f}, {0.0f, 0.0f},
                                         {0.5f, 1.0f});
    UiKit::AddImage(*stripe, nullptr, Terracotta);
    SceneObject* heading = UiKit::Element(engine, "Heading", *card, {0.5f, 1.0f}, {820.0f, 80.0f}, {0.0f, -60.0f},
                                          {0.5f, 1.0f});
    UiKit::AddText(*heading, "Next order", 50.0f, Terracotta);

    // Three nested discs of 560, 470 and 420: the clay gets a rim 25 wide and a pale ring of 45
    // around that. The photo below is authored in the same part of the card, and ShowOrder shows
    // at most one of the two.
    SceneObject* frame = UiKit::Element(engine, "Plate Frame", *card, {0.5f, 1.0f}, {560.0f, 560.0f},
                                        {0.0f, -160.0f}, {0.5f, 1.0f});
    UiKit::AddImage(*frame, UiKit::CircleSprite(), {0.90f, 0.84f, 0.76f, 1.0f});
    SceneObject* rim = UiKit::Element(engine, "Clay Rim", *frame, {0.5f, 0.5f}, {470.0f, 470.0f});
    UiKit::AddImage(*rim, UiKit::CircleSprite(), {0.78f, 0.62f, 0.50f, 1.0f});
    SceneObject* disc = UiKit::Element(engine, "Clay", *rim, {0.5f, 0.5f}, {420.0f, 420.0f});
    Image* clay = UiKit::AddImage(*disc, UiKit::CircleSprite(), {0.93f, 0.80f, 0.70f, 1.0f});
    // A finished plate's picture is a 3:2 photo of it on its table: shown as a photo.
    SceneObject* photo = UiKit::Element(engine, "Photo", *card, {0.5f, 1.0f}, {700.0f, 500.0f}, {0.0f, -190.0f},
                                        {0.5f, 1.0f});
    UiKit::AddImage(*photo, nullptr, {0.78f, 0.62f, 0.50f, 1.0f});
    // 660 by 440 is exactly 3:2, so a finished photo fills it without bars and leaves a border of
    // 20 at the sides and 30 above and below.
    SceneObject* pictureObject = UiKit::Element(engine, "Picture", *photo, {0.5f, 0.5f}, {660.0f, 440.0f});
    Image* picture = UiKit::AddImage(*pictureObject, nullptr, Color::White());

    SceneObject* nameObject = UiKit::Element(engine, "Design", *card, {0.5f, 0.0f}, {820.0f, 110.0f},
                                             {0.0f, 190.0f}, {0.5f, 0.0f});
    Text* name = UiKit::AddText(*nameObject, "", 84.0f, Ink);
    // Sized so the longest details (a straight rim, 12 sectors, cut and painted) keep to one line.
    SceneObject* detailsObject = UiKit::Element(engine, "Details", *card, {0.5f, 0.0f}, {860.0f, 60.0f},
                                                {0.0f, 120.0f}, {0.5f, 0.0f});
    Text* details = UiKit::AddText(*detailsObject, "", 36.0f, SoftInk);
    SceneObject* placeObject = UiKit::Element(engine, "Place", *card, {0.5f, 0.0f}, {820.0f, 56.0f}, {0.0f, 50.0f},
                                              {0.5f, 0.0f});
    Text* place = UiKit::AddText(*placeObject, "", 36.0f, SoftInk);

    SceneObject* lastObject = UiKit::Element(engine, "Last Order", canvas, {0.5f, 0.0f}, {1000.0f, 60.0f},
                                             {0.0f, 400.0f}, {0.5f, 0.0f});
    Text* last = UiKit::AddText(*lastObject, "", 40.0f, SoftInk);

    Button* start = UiKit::CapsuleButton(engine, "Start", canvas, {0.5f, 0.0f}, {600.0f, 180.0f}, {0.0f, 230.0f},
                                         "Start", StartGreen);

    auto* screen = engine.CreateObject("StartScene")->AddComponent<StartScene>();
    screen->SetNameText(name);
    screen->SetDetailsText(details);
    screen->SetPlaceText(place);
    screen->SetLastOrderText(last);
    // Photo and clay go in with their outer frames, because ShowOrder switches the frames and so
    // hides the border or rim as well.
    screen->SetPicture(photo, picture);
    screen->SetClayDisc(frame, clay);
    screen->SetStartButton(start);
    // The handler holds a Ref instead of a plain pointer, so a click that comes after the
    // component is gone does nothing.
    Ref<StartScene> self(screen);
    start->OnClick.Add([self] {
        if (StartScene* s = self.Get()) {
            s->OnStartClick();
        }
    });
}

} // namespace voralind
