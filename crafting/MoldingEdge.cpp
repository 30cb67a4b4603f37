/*
 * Blends a rim into the plate as the finger moves, with symmetry and edgeVariant choosing the
 * shape to drive. Init fills the index table that DrivenShape reads, so it must run before Update
 * can find a shape. Unlike the clay's forming step, the sign of the travel counts here, so moving
 * back lowers the progress.
 */
#include "crafting/MoldingEdge.h"

#include "crafting/GameManager.h"
#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Sdk.h"

#include <cmath>

namespace voralind {

void MoldingEdge::Start()
{
    if (SceneObject* plate = skinnedMeshObj.Get()) {
        sMesh = plate->GetComponent<SkinnedMeshRenderer>();
    }
    Init();
}

void MoldingEdge::Init()
{
    lerp = 0.0f;
    // assign replaces the old rows, so a repeated Init does not append to them. Column k stands
    // for symmetry k + MinSymmetry, the offset DrivenShape takes off again.
    _edgesIndex.assign(VariantCount, {});
    for (int v = 0; v < VariantCount; ++v) {
        for (int k = 0; k <= MaxSymmetry - MinSymmetry; ++k) {
            _edgesIndex[size_t(v)].push_back(RimShapeIndex(v, k + MinSymmetry));
        }
    }
}

void MoldingEdge::SetEdgeType(EdgeTypeEnum edgeType)
{
    // Edge value 1 maps to variant 0; value 0 gives -1, for which DrivenShape returns -1.
    edgeVariant = int32_t(edgeType) - 1;
    lerp = 0.0f;
}

int MoldingEdge::DrivenShape() const
{
    const int k = symmetry - MinSymmetry;
    if (edgeVariant < 0 || size_t(edgeVariant) >= _edgesIndex.size() || k < 0 ||
        size_t(k) >= _edgesIndex[size_t(edgeVariant)].size()) {
        return -1;
    }
    return _edgesIndex[size_t(edgeVariant)][size_t(k)];
}

void MoldingEdge::Update()
{
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) {
        const Vector2 d = Input::GetTouch(0).deltaPosition;
        const float s = Mathf::Clamp(d.x + d.y, -MaxStepPixels, MaxStepPixels);
        lerp = Mathf::Clamp01(lerp + s / 100.0f * formingSpeed);
        const int shape = DrivenShape();
        // Progress has already moved, so a missing rim does not keep the stage from ending; the
        // flag holds the log to one entry.
        if (shape < 0) {
            if (!_warnedNoRim) {
                _warnedNoRim = true;
                Log::Error("crafting", Concat("No rim for variant ", edgeVariant, " at symmetry ", symmetry));
            }
        } else if (SkinnedMeshRenderer* plate = sMesh.Get()) {
            plate->SetBlendShapeWeight(shape, Mathf::Lerp(0.0f, 100.0f, lerp));
        }
        Vibration(d);
    }
    if (lerp >= 1.0f && !finish) {
        finish = true;
        if (GameManager* manager = GameManager::Instance()) {
            manager->Next();
        }
    }
    if (SimpleProgressBarUI* bar = simpleProgressBarUI.Get()) {
        bar->SetFillAmount(lerp);
    }
}

void MoldingEdge::Vibration(Vector2 delta)
{
    // Checked before adding: at 20 or more a frame the sum reaches 60 after three calls, and the
    // fourth gives the pulse.
    if (deltaVibration >= 60.0f) {
        Haptics::Heavy();
        deltaVibration = 0.0f;
    }
    deltaVibration += Mathf::Clamp(std::fabs(delta.x + delta.y), 0.0f, 20.0f);
}

} // namespace voralind
