// The interface demo (`voralind --demo interface`): a reward panel drawn over the 3D
// view: a title, a bar and a round meter filling up with their percentages, a button
// that clicks and starts the filling again, and confetti particles behind the panel.
#pragma once

namespace voralind {

class Engine;

void BuildInterfaceDemo(Engine& engine);

} // namespace voralind
