// AudioTraveller: keeps the background audio playing across scene loads. Every scene
// authors its own background audio object (tagged "AudioSource"); the first one to start
// survives loads, and the copy a later or reloaded scene brings destroys itself, so
// there is always exactly one and its sound never restarts.
//
// The object's channels are authored not to play on creation; the survivor starts them
// when it starts. A copy is gone at the end of its first frame, and that frame has
// already been mixed, so a copy that played on creation would be heard restarting.
#pragma once

#include "platform/Core.h"

#include <string_view>

namespace voralind {

class AudioTraveller : public Component {
public:
    static constexpr std::string_view AudioSourceTag = "AudioSource";

protected:
    void Start() override;
};

} // namespace voralind
