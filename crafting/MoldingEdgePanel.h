// MoldingEdgePanel: the rim shaping stage's panel (type MoldingEdge), with its progress bar.
#pragma once

#include "crafting/BaseInGamePanel.h"

namespace voralind {

class MoldingEdgePanel : public BaseInGamePanel {};

} // namespace voralind
