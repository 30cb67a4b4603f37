// The process's resident memory, for the autoplay's report and the memory tests.
#pragma once

#include <cstdint>

namespace voralind {

// The process's peak resident memory so far (the high-water mark), bytes; 0 where the
// system does not tell.
int64_t PeakResidentBytes();
// Starts the high-water mark again from what is resident now, so the next peak is that
// of what follows; false where the system cannot (the mark then keeps the old peak).
bool ResetPeakResidentBytes();

} // namespace voralind
