// Sound: one entry of the sound manager's table (authored): an identifier and its clip.
#pragma once

#include "platform/Audio.h"
#include "services/EnumSounds.h"

namespace voralind {

struct Sound {
    EnumSounds enumSounds = EnumSounds::Sold;
    AudioClipPtr audioClip; // may be null: the identifier then stays silent
};

} // namespace voralind
