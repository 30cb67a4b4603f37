// FinishPanel: the finish stage's panel type (Finish) in the workshop's panel set.
#pragma once

#include "crafting/BaseInGamePanel.h"

namespace voralind {

class FinishPanel : public BaseInGamePanel {};

} // namespace voralind
