// Light: a directional light, shining along its object's forward axis (+z). The
// renderer lights lit shaders with the first enabled light of an active object (or a
// default sun from the upper left, in front of the scene, when there is none) plus
// the ambient light of RenderSettings.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace voralind {

class Light : public Component {
public:
    Light() = default;

    voralind::Color Color() const { return _color; }
    void SetColor(voralind::Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }

    // The direction used when a scene has no light: down, to the right and away from
    // a camera looking along +z, so fronts facing that camera are lit from the upper left.
    static Vector3 DefaultDirection() { return glm::normalize(Vector3(0.45f, -0.75f, 0.5f)); }

    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Light(*this)); }

protected:
    Light(const Light&) = default;

private:
    voralind::Color _color{1.0f, 0.97f, 0.92f, 1.0f};
    float _intensity = 1.0f;
};

} // namespace voralind
