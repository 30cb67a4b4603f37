// Why a line mesh is rebuilt. Both rebuild it the same way.
#pragma once

#include <cstdint>

namespace voralind {

enum class UpdateType : int32_t { Default = 0, MaterialsUpdate = 1 };

} // namespace voralind
