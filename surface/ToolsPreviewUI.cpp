/*
 * Shows the instruments' sprites in the preview images, paired by index. SetTools and SetCurrent
 * both start from Clear, so nothing stays lit from the call before. SetTools keeps the pointers it
 * is given, so the items must outlive this component's use of them.
 */
#include "surface/ToolsPreviewUI.h"

#include "data/InstrumentItemSO.h"

#include <algorithm>

namespace voralind {

void ToolsPreviewUI::SetShadow(size_t index, bool on)
{
    if (index < _shadows.size()) {
        if (SceneObject* shadow = _shadows[index].Get()) {
            shadow->SetActive(on);
        }
    }
}

void ToolsPreviewUI::Clear()
{
    for (size_t i = 0; i < _previewImages.size(); ++i) {
        if (Image* image = _previewImages[i].Get()) {
            // Alpha 0 hides the picture but leaves its sprite, so SetCurrent can bring it back by
            // colour alone.
            image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        }
        SetShadow(i, false);
    }
}

void ToolsPreviewUI::SetTools(const std::vector<const InstrumentItemSO*>& items)
{
    _instruments = items;
    Clear();
    for (size_t i = 0; i < items.size() && i < _previewImages.size(); ++i) {
        if (Image* image = _previewImages[i].Get()) {
            if (items[i]) {
                image->SetSprite(items[i]->ToolView());
            }
            image->SetColor(Color::White());
        }
    }
}

void ToolsPreviewUI::SetCurrent(const InstrumentItemSO* item)
{
    Clear();
    // With no previews the clamp's upper bound would be -1, below its lower one.
    if (_previewImages.empty()) {
        return;
    }
    int index = 0;
    for (size_t i = 0; i < _instruments.size(); ++i) {
        if (item && _instruments[i] && _instruments[i]->Name() == item->Name()) {
            index = int(i);
            break;
        }
    }
    // With five instruments and three previews, a match at 4 lands on preview 2.
    index = std::clamp(index, 0, int(_previewImages.size()) - 1);
    if (Image* image = _previewImages[size_t(index)].Get()) {
        image->SetColor(Color::White());
    }
    SetShadow(size_t(index), true);
}

void ToolsPreviewUI::Update()
{
    const PaintingCameraGod* painter = cameraGod.Get();
    // _following lets the first pass through even when the tool is null, the value _followed
    // starts with.
    if (!painter || (_following && painter->Tool() == _followed)) {
        return;
    }
    _following = true;
    _followed = painter->Tool();
    SetCurrent(_followed);
}

} // namespace voralind
