// ClickSound: its own channel, a click for each press on the object's collider or on an
// interface element, overlapping presses, and silence for touches elsewhere.
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "services/ClickSound.h"
#include "tests/platform/ui/UITestScene.h"

namespace voralind::testing {
namespace {

class ClickSoundTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        SceneObject* camera = GetEngine().CreateObject("Camera");
        camera->SetTag(std::string(Camera::MainCameraTag));
        camera->AddComponent<Camera>(); // at the origin, looking along +z
        // A jar in the middle of the screen, five units ahead.
        SceneObject* jar = GetEngine().CreateObject("Jar");
        jar->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        jar->AddComponent<BoxCollider>(Vector3(0.0f), Vector3(1.0f));
        jarClick = jar->AddComponent<ClickSound>();
        jarClick->SetSound(click);
        // A button low on the screen: 200 × 100 pixels around (270, 130).
        SceneObject* buttonObject = Element("Button", {400, 200}, {0, -700});
        buttonObject->AddComponent<Image>();
        buttonObject->AddComponent<Button>()->OnClick.Add([this] { ++buttonClicks; });
        buttonClick = buttonObject->AddComponent<ClickSound>();
        buttonClick->SetSound(click);
        Step();
    }
    static int Clicks(const ClickSound* sound) { return sound->Channel() ? sound->Channel()->OneShotCount() : -1; }

    const Vector2 onJar{270, 480};
    const Vector2 onButton{270, 130};
    const Vector2 onNothing{60, 900};
    const AudioClipPtr click = AudioClip::FromSamples("Click1", 8000, 1, std::vector<float>(4000, 0.3f));
    ClickSound* jarClick = nullptr;
    ClickSound* buttonClick = nullptr;
    int buttonClicks = 0;
};

TEST_F(ClickSoundTest, ItStartsWithItsOwnSilentChannelHoldingTheSound)
{
    AudioSource* channel = jarClick->Channel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(&channel->GameObject(), &jarClick->GameObject());
    EXPECT_EQ(channel->Clip(), click);
    EXPECT_FALSE(channel->PlayOnAwake());
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(Clicks(jarClick), 0);
}

TEST_F(ClickSoundTest, APressOnTheColliderClicksOnceWhileHeld)
{
    Game().Press(onJar);
    EXPECT_EQ(Clicks(jarClick), 1);
    Step(5); // still held: no more clicks
    Game().Release();
    EXPECT_EQ(Clicks(jarClick), 1);
    EXPECT_EQ(Clicks(buttonClick), 0);
}

TEST_F(ClickSoundTest, QuickPressesOverlap)
{
    Game().Tap(onJar);
    Game().Tap(onJar);
    Game().Tap(onJar);
    EXPECT_EQ(Clicks(jarClick), 3) << "each press sounds over the ones before";
}

TEST_F(ClickSoundTest, APressOnAButtonClicksTheButton)
{
    Game().Tap(onButton);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(Clicks(buttonClick), 1);
    EXPECT_EQ(Clicks(jarClick), 0);
}

TEST_F(ClickSoundTest, TouchesElsewhereOrThroughTheInterfaceAreSilent)
{
    Game().Tap(onNothing);
    // A panel over the jar takes the touch.
    SceneObject* panel = Element("Panel", {600, 600});
    panel->AddComponent<Image>();
    Step();
    Game().Tap(onJar);
    EXPECT_EQ(Clicks(jarClick), 0);
    EXPECT_EQ(Clicks(buttonClick), 0);
}

TEST_F(ClickSoundTest, WithoutASoundAPressPlaysNothing)
{
    SceneObject* box = GetEngine().CreateObject("Box");
    box->GetTransform().SetPosition({0.0f, 0.0f, 3.0f}); // in front of the jar
    box->AddComponent<BoxCollider>(Vector3(0.0f), Vector3(1.0f));
    ClickSound* silent = box->AddComponent<ClickSound>();
    Step();
    Game().Tap(onJar);
    EXPECT_EQ(Clicks(silent), 0);
    EXPECT_EQ(Clicks(jarClick), 0) << "the nearer box took the touch";
}

} // namespace
} // namespace voralind::testing
