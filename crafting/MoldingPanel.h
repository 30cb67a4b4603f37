// MoldingPanel: the wheel molding stage's panel (type Molding), with its progress bar.
#pragma once

#include "crafting/BaseInGamePanel.h"

namespace voralind {

class MoldingPanel : public BaseInGamePanel {};

} // namespace voralind
