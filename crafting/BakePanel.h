// BakePanel: the baking stage's panel (type Bake): the heat gauge and the bake button.
#pragma once

#include "crafting/BaseInGamePanel.h"

namespace voralind {

class BakePanel : public BaseInGamePanel {};

} // namespace voralind
