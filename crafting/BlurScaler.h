// BlurScaler: drives the blur overlay's material from two values the scene animates:
// every frame "_Alpha" = Alpha and "Vector1_403B7510" (the shader's blur amount) = BlurValue.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

#include <string_view>

namespace voralind {

class BlurScaler : public Component {
public:
    static constexpr std::string_view AlphaProperty = "_Alpha";
    static constexpr std::string_view BlurProperty = "Vector1_403B7510";

    // Both values to 0.
    void RefreshBlur();

    float BlurValue() const { return _blurValue; }
    void SetBlurValue(float value) { _blurValue = value; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float value) { _alpha = value; }
    // The overlay's own material, taken from its mesh renderer at start (null before, or without one).
    const MaterialPtr& GetMaterial() const { return material; }

protected:
    void Start() override;
    void Update() override;

private:
    float _blurValue = 0.0f;
    float _alpha = 0.0f;
    MaterialPtr material;
};

} // namespace voralind
