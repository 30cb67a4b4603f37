// Chip: the clay chip on the cutting tool. While the knife cuts it curls up ("_Cut"
// 0..1 on the chips' material) and turns to trail the cut; it breaks off and falls
// away when fully curled, when the knife stops or when the stroke leaves the plate or
// the drawable segment, and a new one starts. Also holds the flags the stroke pipeline
// shares with the chips every frame and the chips' colour.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

class Chip : public Component {
public:
    // Shared stroke flags, written by the stroke pipeline each frame:
    static inline bool on_segment = false; // the last symmetric stamp position was drawable
    static inline bool on_plate = false;   // this frame's stroke ray hits the plate
    static inline bool drawing = false;    // the instrument's hold-off is over
    // The chips' colour: the design's fill colour while cutting.
    static inline Color _color = Color::White();

    // Sets "_Albedo" of the shared material of the first mesh renderer among this
    // object's children (the material the chips share) to _color.
    void ChangeColor();

    // Clears the shared flags (a new scene, a test).
    static void ResetFlags();

    // Breaks the current chip off: a falling copy, and this one starts again.
    void Fall();

    float CutParameter() const { return m_cutParameter; }
    float Distance() const { return m_distance; }

    static constexpr float FallenScale = 0.241f;

protected:
    void Awake() override;
    void Update() override;

private:
    void WriteCut();

    Vector3 m_lastPosition{0.0f};
    float m_distance = 0.0f;
    float m_cutParameter = 0.0f;
    float m_desiredYaw = 0.0f;
    float m_yawVelocity = 0.0f;
    Ref<Renderer> m_renderer;
    float m_smoothDampTime = 0.1f;
    float deltaPos = 0.0f;
    Vector3 prevPos{0.0f};
};

} // namespace voralind
