// StarsMaterialChanging: passes an animated value to its renderer's own material as
// "_starCount" every frame, so the scene's animation can drive a star picture.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

class StarsMaterialChanging : public Component {
public:
    // Animated by the scene.
    float FloatParameter() const { return floatParameter; }
    void SetFloatParameter(float value) { floatParameter = value; }
    // The renderer's own material, taken at start-up; null before or without a renderer.
    const MaterialPtr& TargetMaterial() const { return material; }

protected:
    void Start() override;
    void Update() override;

private:
    MaterialPtr material;
    float floatParameter = 0.0f;
};

} // namespace voralind
