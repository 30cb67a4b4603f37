// PaintingPanel: the painting stage's panel (type Painting): its progress bar, the done
// button shown 3 s after the panel and the two undo buttons.
#pragma once

#include "crafting/TracingStagePanel.h"

namespace voralind {

class PaintingPanel : public TracingStagePanel {
public:
    std::string StateName() const override { return "Painting"; }
};

} // namespace voralind
