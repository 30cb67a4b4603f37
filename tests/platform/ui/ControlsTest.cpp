// Slider and Scrollbar: values from fingers and code, visuals from values.
#include "tests/platform/ui/UITestScene.h"

#include <vector>

namespace voralind::testing {
namespace {

// A part stretched over its parent.
RectTransform* Stretched(SceneObject* parent, const char* name)
{
    // Parenting comes first, so that Stretch has a parent rectangle to follow.
    SceneObject* o = SceneObject::Create(name, &parent->GetTransform());
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

// Builds a slider with a fill and a handle, each inside its own stretched area. One unit is half a
// pixel here, and the slider is centred on (270, 480). Reported values collect in changes.
class SliderTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // A 600 × 60 unit slider: 300 × 30 pixels, x from 120 to 420, y from 465 to 495.
        sliderObject = Element("Slider", {600, 60});
        sliderObject->AddComponent<Image>();
        slider = sliderObject->AddComponent<Slider>();
        RectTransform* fillArea = Stretched(sliderObject, "Fill Area");
        fill = Stretched(&fillArea->GameObject(), "Fill");
        fill->GameObject().AddComponent<Image>();
        RectTransform* handleArea = Stretched(sliderObject, "Handle Slide Area");
        // 40 units are 20 pixels, so the handle reaches 10 pixels to each side of its centre.
        handle = Element("Handle", {40, 80}, {0, 0}, &handleArea->GameObject())->GetComponent<RectTransform>();
        handle->GameObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged.Add([this](float v) { changes.push_back(v); });
        Step();
    }
    SceneObject* sliderObject = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedRoundedAndReported)
{
    slider->SetValue(0.3f);
    slider->SetValue(0.3f); // unchanged: not reported again
    // The range starts as 0 to 1, so 7 is stored and reported as 1.
    slider->SetValue(7.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
    slider->SetValueWithoutNotify(0.5f);
    // The repeated 0.3 and the silent 0.5 are both absent.
    EXPECT_EQ(changes, (std::vector<float>{0.3f, 1.0f}));
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->Value(), 4.0f);
    // 3.6 was rounded to 4, and 4 of 10 is 0.4.
    EXPECT_NEAR(slider->NormalizedValue(), 0.4f, 1e-6f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue)
{
    slider->SetValue(0.25f);
    // A quarter of 300 pixels from the left edge: 120 + 75 = 195. Corner 2 is on the right side,
    // corner 0 on the left.
    EXPECT_NEAR(fill->ScreenCorners()[2].x, 195.0f, 1e-3f);
    EXPECT_NEAR(fill->ScreenCorners()[0].x, 120.0f, 1e-3f);
    EXPECT_NEAR(handle->ScreenCenter().x, 195.0f, 1e-3f);
    slider->SetDirection(SliderDirection::RightToLeft);
    // Now measured from the right edge: 420 - 75 = 345. The value is unchanged; only its picture
    // is mirrored.
    EXPECT_NEAR(fill->ScreenCorners()[0].x, 345.0f, 1e-3f);
    EXPECT_NEAR(fill->ScreenCorners()[2].x, 420.0f, 1e-3f);
    EXPECT_NEAR(handle->ScreenCenter().x, 345.0f, 1e-3f);
}

TEST_F(SliderTest, PressAndDragSetTheValue)
{
    slider->SetMaxValue(10.0f);
    Game().Press({345, 480});
    // (345 - 120) / 300 is 0.75, times the maximum of 10. The press lands on the track, so the
    // value goes straight to the finger.
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-3f);
    Game().MoveTo({200, 480});
    Game().MoveTo({150, 480});
    // (150 - 120) / 300 × 10 = 1.
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-3f);
    Game().MoveTo({600, 480}); // beyond the end: clamped
    EXPECT_EQ(slider->Value(), 10.0f);
    Game().Release();
    EXPECT_GE(changes.size(), 3u);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump)
{
    slider->SetValue(0.5f);
    Game().Press({275, 480}); // 5 px right of the handle's centre
    // The handle spans 260 to 280, so the press hits it and the 5 pixel offset is remembered.
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
    Game().MoveTo({305, 480});
    Game().MoveTo({335, 480});
    // The offset is taken off the finger: (335 - 5 - 120) / 300 = 0.7. Without it the result would
    // be about 0.717.
    EXPECT_NEAR(slider->Value(), 0.7f, 1e-3f);
    Game().Release();
}

TEST_F(SliderTest, NonInteractableSliderIgnoresTheFinger)
{
    slider->SetInteractable(false);
    Game().Drag({345, 480}, {400, 480}, 3);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, VerticalSlidersUseY)
{
    sliderObject->GetComponent<RectTransform>()->SetSizeDelta({60, 600}); // y from 330 to 630
    slider->SetDirection(SliderDirection::BottomToTop);
    Game().Press({270, 405});
    // y grows upwards: (405 - 330) / 300 = 0.25.
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f);
    Game().Release();
    slider->SetDirection(SliderDirection::TopToBottom);
    Game().Press({270, 405});
    // The same point measured from the top: (630 - 405) / 300 = 0.75.
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
    Game().Release();
}

// Builds a scrollbar whose handle shows both the value, by its position, and the size, by its
// length. The track is 300 pixels long, so a size of 0.2 gives a 60 pixel handle.
class ScrollbarTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // A 600 × 60 unit track (x 120..420 px) with a handle covering a fifth of it.
        SceneObject* track = Element("Scrollbar", {600, 60});
        track->AddComponent<Image>();
        scrollbar = track->AddComponent<Scrollbar>();
        RectTransform* area = Stretched(track, "Sliding Area");
        SceneObject* h = SceneObject::Create("Handle", &area->GetTransform());
        handle = h->AddComponent<RectTransform>();
        // With no extra size the handle is exactly as large as its anchors span, which the corner
        // checks depend on.
        handle->SetSizeDelta({0, 0});
        h->AddComponent<Image>();
        scrollbar->SetHandleRect(handle);
        scrollbar->SetSize(0.2f);
        scrollbar->OnValueChanged.Add([this](float v) { last = v; });
        Step();
    }
    Scrollbar* scrollbar = nullptr;
    RectTransform* handle = nullptr;
    // Lies outside the 0 to 1 range, so it means that nothing was reported yet.
    float last = -1.0f;
};

TEST_F(ScrollbarTest, HandleCoversItsSizeAtItsValue)
{
    EXPECT_NEAR(handle->ScreenCorners()[0].x, 120.0f, 1e-3f);
    EXPECT_NEAR(handle->ScreenCorners()[2].x, 180.0f, 1e-3f);
    scrollbar->SetValue(1.0f);
    // The handle travels 300 - 60 = 240 pixels, so at value 1 its left edge is at 120 + 240 = 360.
    EXPECT_NEAR(handle->ScreenCorners()[0].x, 360.0f, 1e-3f);
    EXPECT_NEAR(handle->ScreenCorners()[2].x, 420.0f, 1e-3f);
    scrollbar->SetValue(0.5f);
    EXPECT_NEAR(handle->ScreenCenter().x, 270.0f, 1e-3f);
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValue)
{
    // The handle's free travel is 240 px; 120 px is half of it.
    Game().Press({150, 480});
    Game().MoveTo({200, 480});
    Game().MoveTo({270, 480});
    Game().Release();
    EXPECT_NEAR(scrollbar->Value(), 0.5f, 1e-3f);
    EXPECT_NEAR(last, 0.5f, 1e-3f);
}

TEST_F(ScrollbarTest, PressingTheTrackPagesTowardsTheFinger)
{
    Game().Tap({400, 480});
    // One press moves by one page, which is the size of 0.2, and not all the way to the finger.
    EXPECT_NEAR(scrollbar->Value(), 0.2f, 1e-5f);
    scrollbar->SetValue(0.5f);
    Game().Tap({125, 480});
    // At 0.5 the handle spans 240 to 300; the finger is left of it, so a page is subtracted.
    EXPECT_NEAR(scrollbar->Value(), 0.3f, 1e-5f);
}

TEST_F(ScrollbarTest, StepsSnapTheValue)
{
    // Three steps allow 0, 0.5 and 1. 0.3 × 2 = 0.6 rounds to 1, giving 0.5, while 0.2 × 2 = 0.4
    // rounds to 0.
    scrollbar->SetNumberOfSteps(3);
    scrollbar->SetValue(0.3f);
    EXPECT_EQ(scrollbar->Value(), 0.5f);
    scrollbar->SetValue(0.2f);
    EXPECT_EQ(scrollbar->Value(), 0.0f);
    scrollbar->SetValue(-4.0f);
    EXPECT_EQ(scrollbar->Value(), 0.0f);
}

} // namespace
} // namespace voralind::testing
