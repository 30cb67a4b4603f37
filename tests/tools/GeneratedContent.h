// The generators' output, made once per test program and shared by the tests that
// inspect it (building everything takes a second or two).
#pragma once

#include "tools/pictures/PictureSet.h"
#include "tools/sounds/BackgroundMusic.h"
#include "tools/sounds/SoundBank.h"

#include <filesystem>
#include <vector>

namespace voralind::GeneratedContent {

inline const std::vector<SoundBank::Sound>& Sounds()
{
    static const std::vector<SoundBank::Sound> sounds = SoundBank::BuildAll();
    return sounds;
}

inline const Synth::Signal& Music()
{
    static const Synth::Signal music = BackgroundMusic::Build();
    return music;
}

inline const std::vector<PictureSet::Picture>& Pictures()
{
    static const std::vector<PictureSet::Picture> pictures = PictureSet::BuildAll();
    return pictures;
}

// The committed assets of the source tree (not an override from the environment).
inline std::filesystem::path CommittedAssets() { return VORALIND_ASSET_DIR; }

} // namespace voralind::GeneratedContent
