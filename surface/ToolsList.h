// ToolsList: a row of buttons of which one shows as chosen (its normal colour).
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"

#include <vector>

namespace voralind {

class ToolsList : public Component {
public:
    // Every button disabledColor, button index enabledColor.
    void OnClick(int index);

    std::vector<Ref<Button>> _buttons; // authored
    Color enabledColor = Color::White();
    Color disabledColor{0.6f, 0.6f, 0.6f, 1.0f};

protected:
    void Start() override { OnClick(0); }

private:
    static void SetNormalColor(Button& button, Color color);
};

} // namespace voralind
