// Something the authoring tools can save. The operation is a routine: start it on a
// component (or await it from another routine); it may finish at once.
#pragma once

#include "platform/Core.h"

#include <string>

namespace voralind {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual Routine SaveAsync(std::string path) = 0;
};

} // namespace voralind
