// Something the authoring tools can put back into its default state.
#pragma once

namespace voralind {

class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void Reset() = 0;
};

} // namespace voralind
