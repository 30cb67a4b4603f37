// CuttingPanel: the cutting stage's panel (type Cutting): its progress bar, the done
// button shown 3 s after the panel and the two undo buttons.
#pragma once

#include "crafting/TracingStagePanel.h"

namespace voralind {

class CuttingPanel : public TracingStagePanel {
public:
    std::string StateName() const override { return "Cutting"; }
};

} // namespace voralind
