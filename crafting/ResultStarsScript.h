// ResultStarsScript: the result display of a finished order. Each time it is shown it
// reads the order's whole stars, pops that many star objects in one after another
// (each waits for the previous one's animation to pass 0.53 of its length) and fills
// the level bar towards the player's next level, counting the left text up as it goes.
// At the highest level the bar is full and both texts read "Max".
#pragma once

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/UI.h"

#include <array>
#include <string>

namespace voralind {

class ResultStarsScript : public Component {
public:
    static constexpr int StarCount = 3;
    static constexpr float FirstStarDelaySeconds = 1.0f;
    static constexpr float NextStarAt = 0.53f; // of the star animation's length
    static constexpr float BarDelaySeconds = 0.7f;

    // Where the bar goes for these stars: stars / (starsToCurrentLevel - totalStars); a
    // level already reached (nothing left to earn) fills it.
    static float BarTarget(float stars, float starsToCurrentLevel, float totalStars);
    // A number as the texts show it: "12", "2.5".
    static std::string NumberText(float value);

    // Queries
    float Stars() const { return stars; }
    const AnimationCurve& ChosenCurve() const { return animationCurve; }

    // Authored
    void SetStarObjects(std::array<SceneObject*, StarCount> starObjects);
    SceneObject* StarObject(int index) const { return StarObjects[size_t(index)].Get(); }
    void SetTexts(Text* left, Text* right)
    {
        leftStarText = left;
        rightStarText = right;
    }
    void SetProgressBarImage(Image* bar) { progressBarImage = bar; }
    void SetCurves(AnimationCurve oneStar, AnimationCurve twoStars, AnimationCurve threeStars);

protected:
    void OnEnable() override;

private:
    Routine ShowStars();
    Routine FillBar(float target);

    std::array<Ref<SceneObject>, StarCount> StarObjects;
    float stars = 0.0f;
    Ref<Text> leftStarText;
    Ref<Text> rightStarText;
    Ref<Image> progressBarImage;
    AnimationCurve animationCurve1;
    AnimationCurve animationCurve2;
    AnimationCurve animationCurve3;
    AnimationCurve animationCurve;
};

} // namespace voralind
