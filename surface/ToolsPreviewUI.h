// ToolsPreviewUI: up to as many instrument pictures as it has preview images; the one
// in hand shows with its drop shadow. Given a painter it follows the instrument in its
// hand (the stages change it too, not only the picker).
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "surface/IToolsPreview.h"
#include "surface/PaintingCameraGod.h"

#include <vector>

namespace voralind {

class ToolsPreviewUI : public Component, public IToolsPreview {
public:
    void SetTools(const std::vector<const InstrumentItemSO*>& items) override;
    // The first remembered instrument of that name (the first preview when none).
    void SetCurrent(const InstrumentItemSO* item) override;

    std::vector<Ref<Image>> _previewImages; // authored
    std::vector<Ref<SceneObject>> _shadows;  // each preview's drop shadow, by index (may be shorter)
    Ref<PaintingCameraGod> cameraGod;        // optional: the painter whose instrument is shown

protected:
    void Update() override;

private:
    void Clear();
    void SetShadow(size_t index, bool on);

    std::vector<const InstrumentItemSO*> _instruments;
    const InstrumentItemSO* _followed = nullptr;
    bool _following = false;
};

} // namespace voralind
