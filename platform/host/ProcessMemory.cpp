#include "platform/host/ProcessMemory.h"

#include <sys/resource.h>

#include <cstdio>

namespace voralind {

int64_t PeakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return int64_t(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

bool ResetPeakResidentBytes()
{
    // Linux: "5" resets the high-water mark of the resident set.
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file) {
        return false;
    }
    const bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

} // namespace voralind
