// The workshop (scene 1): the wheel with the plate, the craft manager and its stages.
#pragma once

namespace voralind {

class Engine;

void BuildWorkshop(Engine& engine);

} // namespace voralind
