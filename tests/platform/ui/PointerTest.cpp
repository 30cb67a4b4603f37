// The interface takes touches before the 3D world: hits, pointer events, buttons,
// triggers and the "pointer over UI" flag, driven by scripted touches.
// Ideas for future tests: two fingers on two buttons at once; a press cancelled by the host.
#include "tests/platform/ui/UITestScene.h"

#include <string>
#include <vector>

namespace voralind::testing {
namespace {

// The 3D world's view of touches: it ignores the ones the interface holds.
class WorldTouches : public Component {
public:
    int presses = 0;
    int pressesOverUI = 0;

protected:
    void Update() override
    {
        if (Input::GetMouseButtonDown(0)) {
            ++(Input::IsPointerOverUI() ? pressesOverUI : presses);
        }
    }
};

class PointerTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        world = SceneObject::Create("World")->AddComponent<WorldTouches>();
        // A 400 × 200 unit button (200 × 100 pixels) in the middle of the screen.
        buttonObject = Element("Button", {400, 200});
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->OnClick.Add([this] { ++clicks; });
        Step();
    }
    const Vector2 onButton{270, 480};
    const Vector2 offButton{270, 100};

    WorldTouches* world = nullptr;
    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerTest, TouchOnAButtonReachesTheButtonAndNotTheWorld)
{
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->presses, 0);
    EXPECT_EQ(world->pressesOverUI, 1);
}

TEST_F(PointerTest, TouchBesideTheInterfaceReachesTheWorld)
{
    Game().Tap(offButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->presses, 1);
}

TEST_F(PointerTest, PointerOverUIHoldsWhileTheFingerIsDownAndIsPerFinger)
{
    UISystem& ui = UISystem::Of(GetEngine());
    Game().Press(onButton, 0);
    EXPECT_TRUE(GetEngine().Input().IsPointerOverUI());
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    Game().MoveTo(offButton, 0); // dragged off: the press still belongs to the interface
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    Game().Press(offButton, 1);
    EXPECT_FALSE(ui.IsPointerOverUI(1));
    Game().Release(0);
    Game().Release(1);
    Step();
    EXPECT_FALSE(GetEngine().Input().IsPointerOverUI());
    EXPECT_EQ(clicks, 0); // released away from the button
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheButton)
{
    Game().Press(offButton);
    Game().MoveTo(onButton);
    Game().Release();
    EXPECT_EQ(clicks, 0);
    Game().Drag(onButton, onButton + Vector2(30, 0), 3); // a small drag stays a click
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, NonInteractableButtonStillTakesTheTouchButDoesNotClick)
{
    button->SetInteractable(false);
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->presses, 0);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(button->TargetGraphic()->TintColor(), button->Colors().disabledColor);
}

TEST_F(PointerTest, CanvasGroupsGateInteractionAndRaycasts)
{
    CanvasGroup* group = buttonObject->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->presses, 0);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false); // the touch passes through to the world
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->presses, 1);
    // Fully transparent, yet still in the way (like any element that blocks).
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PressedButtonShowsItsPressedTint)
{
    Game().Press(onButton);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->TargetGraphic()->TintColor(), button->Colors().pressedColor);
    Game().Release();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->TargetGraphic()->TintColor(), button->Colors().normalColor);
}

TEST_F(PointerTest, TopmostElementTakesTheTouch)
{
    Image* cover = Add<Image>("Cover", {100, 100}); // drawn after the button: on top of it
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 0);
    cover->SetRaycastTarget(false);
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 1);
    // A canvas sorted above takes it first.
    SceneObject* popup = SceneObject::Create("Popup canvas");
    popup->AddComponent<Canvas>()->SetSortingOrder(1);
    SceneObject* blocker = SceneObject::Create("Blocker", &popup->GetTransform());
    blocker->AddComponent<Image>();
    const auto hits = UISystem::Of(GetEngine()).RaycastAll(onButton);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, blocker);
    EXPECT_EQ(hits[1].gameObject, buttonObject);
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, EventsGoToTheNearestHandlerAbove)
{
    // A label on the button has no handler: its press goes to the button.
    Text* label = Add<Text>("Label", {300, 100}, {0, 0}, buttonObject);
    label->SetText("Go");
    Game().Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, EventTriggerReportsDownAndUpWithPointerData)
{
    EventTrigger* trigger = buttonObject->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerDown, [&](const PointerEventData& d) {
        seen.push_back("down " + std::to_string(int(d.position.x)));
    });
    trigger->AddListener(EventTriggerType::PointerUp, [&](const PointerEventData& d) {
        seen.push_back("up " + std::to_string(int(d.position.x)));
    });
    trigger->AddListener(EventTriggerType::PointerClick, [&](const PointerEventData&) { seen.push_back("click"); });
    Game().Press(onButton);
    Game().MoveTo(onButton + Vector2(40, 0));
    Game().Release();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 270", "up 310", "click"}));
    EXPECT_EQ(clicks, 1); // the button on the same object clicks too
}

TEST_F(PointerTest, DraggingPastTheThresholdSendsDrags)
{
    EventTrigger* trigger = buttonObject->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    for (const auto type : {EventTriggerType::BeginDrag, EventTriggerType::Drag, EventTriggerType::EndDrag}) {
        trigger->AddListener(type, [&seen, type](const PointerEventData&) { seen.push_back(std::to_string(int(type))); });
    }
    Game().Press(onButton);
    Game().MoveTo(onButton + Vector2(5, 0)); // below the 10 px threshold
    EXPECT_TRUE(seen.empty());
    Game().MoveTo(onButton + Vector2(20, 0));
    Game().MoveTo(onButton + Vector2(30, 0));
    Game().Release();
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "4", "4", "5"}));
}

TEST_F(PointerTest, DraggingSomethingElseReleasesThePress)
{
    // The button sits on a strip that takes drags: dragging moves the strip, not a click.
    SceneObject* strip = Element("Strip", {1000, 400});
    strip->GetTransform().SetSiblingIndex(0);
    buttonObject->GetTransform().SetParent(&strip->GetTransform(), false);
    EventTrigger* dragger = strip->AddComponent<EventTrigger>();
    int drags = 0;
    dragger->AddListener(EventTriggerType::Drag, [&](const PointerEventData&) { ++drags; });
    // The button itself takes presses and clicks, not drags; the strip has no press handler.
    dragger->RemoveAllListeners(EventTriggerType::PointerDown);
    Game().Drag(onButton, onButton + Vector2(60, 0), 4);
    EXPECT_GT(drags, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(PointerTest, PressingAControlSelectsItAndPressingElsewhereClearsIt)
{
    UISystem& ui = UISystem::Of(GetEngine());
    Game().Tap(onButton);
    EXPECT_EQ(ui.CurrentSelectedObject(), buttonObject);
    Game().Tap(offButton);
    EXPECT_EQ(ui.CurrentSelectedObject(), nullptr);
}

TEST_F(PointerTest, MaskedOutPartsTakeNoTouches)
{
    SceneObject* mask = Element("Mask", {100, 100}, {300, 0});
    mask->AddComponent<RectMask2D>();
    buttonObject->GetTransform().SetParent(&mask->GetTransform(), false);
    buttonObject->GetComponent<RectTransform>()->SetAnchoredPosition({-300, 0}); // centred on screen again
    Game().Tap(onButton); // inside the button, outside the mask
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world->presses, 1);
}

TEST_F(PointerTest, HandlersRunBeforeUpdateInTheFrameOfTheRelease)
{
    int64_t clickFrame = -1;
    button->OnClick.Add([&] { clickFrame = GetEngine().FrameCount(); });
    Game().Press(onButton);
    const int64_t releaseFrame = GetEngine().FrameCount() + 1;
    Game().Release();
    EXPECT_EQ(clickFrame, releaseFrame);
}

} // namespace
} // namespace voralind::testing
