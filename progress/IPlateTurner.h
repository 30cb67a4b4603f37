// Something on or above a shown plate that turns it, such as the potter's wheel; the
// auction stops it while the plate is on sale and starts it again after.
#pragma once

namespace voralind {

class IPlateTurner {
public:
    virtual ~IPlateTurner() = default;
    virtual void SetTurning(bool turning) = 0;
};

} // namespace voralind
