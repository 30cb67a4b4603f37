/*
 * Plays an order's result each time the component is enabled. OnEnable reads the stars, resets the
 * star animators and picks a curve, then starts two routines that run side by side: ShowStars pops
 * the stars in and FillBar moves the bar and the left text. Both read the stars member after their
 * delays, so it is set before they start. At the highest level the bar routine is left out.
 */
#include "crafting/ResultStarsScript.h"

#include "platform/Core.h"
#include "progress/MegaGameData.h"

#include <cmath>
#include <cstdio>

namespace voralind {
namespace {

Animator* StarAnimator(SceneObject* star) { return star ? star->GetComponent<Animator>() : nullptr; }

} // namespace

float ResultStarsScript::BarTarget(float stars, float starsToCurrentLevel, float totalStars)
{
    // Dividing by nothing (or less) would put NaN or a negative share into the bar.
    const float left = starsToCurrentLevel - totalStars;
    // With 14 of 20 stars earned, 3 more give 3 / 6 = 0.5; with 18 of 20 they give 1.5, clamped to
    // 1.
    return left > 0.0f ? Mathf::Clamp01(stars / left) : 1.0f;
}

std::string ResultStarsScript::NumberText(float value)
{
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so 1000000 would read "1e+06".
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

void ResultStarsScript::SetStarObjects(std::array<SceneObject*, StarCount> starObjects)
{
    for (size_t i = 0; i < starObjects.size(); ++i) {
        StarObjects[i] = starObjects[i];
    }
}

void ResultStarsScript::SetCurves(AnimationCurve oneStar, AnimationCurve twoStars, AnimationCurve threeStars)
{
    animationCurve1 = std::move(oneStar);
    animationCurve2 = std::move(twoStars);
    animationCurve3 = std::move(threeStars);
}

void ResultStarsScript::OnEnable()
{
    // 1. The order's whole stars.
    const std::shared_ptr<CraftingPlateInfo>& order = MegaGameData::PlateInfo();
    stars = order ? float(order->Stars) : 0.0f;
    // Shown again, the stars count again from none.
    for (const Ref<SceneObject>& star : StarObjects) {
        if (Animator* animator = StarAnimator(star.Get())) {
            animator->SetEnabled(false);
        }
    }
    // 2. The stars, 3. the level bar, 4. its curve.
    StartRoutine(ShowStars());
    const int wholeStars = int(std::lround(stars));
    // Anything but 2 or 3 stars takes the first curve; with 0 stars FillBar returns before using
    // it.
    animationCurve = wholeStars == 3 ? animationCurve3 : wholeStars == 2 ? animationCurve2 : animationCurve1;
    const float total = MegaGameData::TotalStars();
    const float toLevel = MegaGameData::StarsToCurrentLevel();
    if (MegaGameData::IsMaxLevel()) {
        if (Image* bar = progressBarImage.Get()) {
            bar->SetFillAmount(1.0f);
        }
        for (Text* text : {leftStarText.Get(), rightStarText.Get()}) {
            if (text) {
                text->SetText("Max");
            }
        }
        return;
    }
    StartRoutine(FillBar(BarTarget(stars, toLevel, total)));
    if (Text* left = leftStarText.Get()) {
        left->SetText(std::to_string(Mathf::Clamp(int(total), 0, int(toLevel))));
    }
    if (Text* right = rightStarText.Get()) {
        right->SetText(NumberText(toLevel));
    }
}

Routine ResultStarsScript::ShowStars()
{
    co_await WaitSeconds(FirstStarDelaySeconds);
    // The clamp keeps the index inside the star array: an order with 5 stars pops 3.
    const int count = Mathf::Clamp(int(std::lround(stars)), 0, StarCount);
    for (int i = 0; i < count; ++i) {
        Animator* animator = StarAnimator(StarObjects[size_t(i)].Get());
        if (!animator) {
            continue;
        }
        animator->SetEnabled(true);
        // NOTE: the wait captures nothing with a destructor: g++ 12 destroys such captures
        // twice when the awaited temporary lives in a loop of a coroutine.
        co_await WaitUntil([this, i] {
            // The star is looked up again at each check because it may vanish or be switched off
            // meanwhile; either ends the wait, which could otherwise last forever.
            const Animator* a = StarAnimator(StarObjects[size_t(i)].Get());
            return !a || !a->IsActiveAndEnabled() || a->GetCurrentAnimatorStateInfo(0).normalizedTime >= NextStarAt;
        });
    }
}

Routine ResultStarsScript::FillBar(float target)
{
    co_await WaitSeconds(BarDelaySeconds);
    Image* bar = progressBarImage.Get();
    if (!bar) {
        co_return;
    }
    // Becomes false if the image is destroyed between frames, so the loop stops before touching
    // the raw pointer again.
    const Ref<Image> alive(bar);
    const float total = MegaGameData::TotalStars();
    const int most = int(MegaGameData::StarsToCurrentLevel());
    // One second per star, which makes the text below gain one per second: from 14 with 2 stars,
    // it reads 15 after 1.5 s.
    const float duration = stars;
    const float start = bar->FillAmount();
    if (duration <= 0.0f) {
        bar->SetFillAmount(target); // no stars: nothing to count up
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed <= duration && alive) {
        // The curve is read backwards and inverted, so an ease-in plays as an ease-out. Halfway, a
        // curve value of 0.25 gives 0.75 of the way from start to target. Unclamped, so a curve
        // may overshoot.
        bar->SetFillAmount(Mathf::LerpUnclamped(start, target, 1.0f - animationCurve.Evaluate(1.0f - elapsed / duration)));
        elapsed += Time::DeltaTime();
        if (Text* left = leftStarText.Get()) {
            left->SetText(std::to_string(Mathf::Clamp(int(total + elapsed), 0, most)));
        }
        co_await NextFrame();
    }
}

} // namespace voralind
