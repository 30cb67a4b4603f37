// MoldingEdge: the rim being shaped. Every touch move anywhere on the screen changes the
// progress by its signed travel (right or up raises the rim, left or down lowers it,
// never below 0); the progress drives the one rim blend shape of the design's rim
// variant and symmetry from 0 to 100. At 1 it ends the stage, once.
#pragma once

#include "crafting/SimpleProgressBarUI.h"
#include "data/EdgeTypeEnum.h"
#include "platform/Core.h"
#include "platform/Render.h"

#include <cstdint>
#include <vector>

namespace voralind {

class MoldingEdge : public Component {
public:
    static constexpr int VariantCount = 3;
    static constexpr int MinSymmetry = 4;
    static constexpr int MaxSymmetry = 8;
    static constexpr float MaxStepPixels = 5.0f;

    // Progress back to 0 and the rim table built.
    void Init();
    // The rim variant of a rim type (type − 1); progress back to 0.
    void SetEdgeType(EdgeTypeEnum edgeType);
    void SetSymmetry(int32_t count) { symmetry = count; }
    void SetEdgeVariant(int32_t variant) { edgeVariant = variant; }
    // The blend shape of rim variant v at symmetry count k + 4: 10 + 3k + v.
    static int RimShapeIndex(int variant, int symmetry) { return 10 + 3 * (symmetry - MinSymmetry) + variant; }
    // The shape this component drives; -1 when the variant or symmetry has no rim.
    int DrivenShape() const;

    // Properties
    SkinnedMeshRenderer* SMesh() const { return sMesh.Get(); }
    void SetSMesh(SkinnedMeshRenderer* plate) { sMesh = plate; }
    float Progress() const { return lerp; }
    bool IsFinished() const { return finish; }
    int32_t Symmetry() const { return symmetry; }
    int32_t EdgeVariant() const { return edgeVariant; }
    const std::vector<std::vector<int32_t>>& EdgesIndex() const { return _edgesIndex; }

    // Authored
    void SetSkinnedMeshObj(SceneObject* plate) { skinnedMeshObj = plate; }
    void SetProgressBar(SimpleProgressBarUI* bar) { simpleProgressBarUI = bar; }

protected:
    void Start() override;
    void Update() override;

private:
    void Vibration(Vector2 delta);

    Ref<SceneObject> skinnedMeshObj;
    float formingSpeed = 0.1f;
    int32_t symmetry = MinSymmetry;
    int32_t edgeVariant = 0;
    Ref<SimpleProgressBarUI> simpleProgressBarUI;
    Ref<SkinnedMeshRenderer> sMesh;
    std::vector<std::vector<int32_t>> _edgesIndex;
    float lerp = 0.0f;
    float deltaVibration = 0.0f;
    bool finish = false;
    bool _warnedNoRim = false;
};

} // namespace voralind
