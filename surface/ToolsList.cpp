#include "surface/ToolsList.h"

namespace voralind {

void ToolsList::SetNormalColor(Button& button, Color color)
{
    ColorBlock colors = button.Colors();
    colors.normalColor = color;
    button.SetColors(colors);
    // Switched off and on so the new colour shows at once.
    button.SetEnabled(false);
    button.SetEnabled(true);
}

void ToolsList::OnClick(int index)
{
    for (const Ref<Button>& b : _buttons) {
        if (Button* button = b.Get()) {
            SetNormalColor(*button, disabledColor);
        }
    }
    if (index >= 0 && index < int(_buttons.size())) {
        if (Button* button = _buttons[size_t(index)].Get()) {
            SetNormalColor(*button, enabledColor);
        }
    }
}

} // namespace voralind
