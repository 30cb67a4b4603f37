// SoundManager: the scene's sounds: a table from sound identifiers to clips and two
// channels, one for one-shots and one for the single looping work sound. Its object must
// carry two audio channels (the first becomes the one-shot channel, the second the
// looping one); with fewer it clears Instance() and destroys itself, and callers then
// skip sound. An identifier without a clip leaves the channel silent (logged once).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "services/EnumSounds.h"

#include <set>
#include <string_view>
#include <vector>

namespace voralind {

// One entry of the sound table (authored).
struct Sound {
    EnumSounds enumSounds = EnumSounds::Sold;
    AudioClipPtr audioClip;
};

class SoundManager : public Component {
public:
    // The scene's sound manager, or null when there is none.
    static SoundManager* Instance() { return _instance; }

    // The clip of the first entry with that identifier; null when there is none.
    AudioClipPtr GetSound(EnumSounds enumSounds) const;
    // Plays the clip once on the one-shot channel at that pitch (the channel keeps it).
    void PlaySoundOnce(EnumSounds enumSounds, float pitch = 1.0f);
    // Gives the looping channel the clip and starts it; it repeats until stopped or replaced.
    void PlaySoundLooping(EnumSounds enumSounds);
    void StopLooping();

    // The table (authored)
    const std::vector<Sound>& Sounds() const { return sounds; }
    void SetSounds(std::vector<Sound> table) { sounds = std::move(table); }
    // Clips found under the asset folder as <folder>/<identifier name>.wav; identifiers
    // without a file get no entry.
    static std::vector<Sound> LoadSounds(std::string_view folder = "Sounds");

    AudioSource* ShortChannel() const { return audioSourceShort.Get(); }
    AudioSource* LoopingChannel() const { return audioSourceLooping.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void WarnMissing(EnumSounds enumSounds);

    static inline SoundManager* _instance = nullptr;

    std::vector<Sound> sounds;
    Ref<AudioSource> audioSourceShort;
    Ref<AudioSource> audioSourceLooping;
    std::set<EnumSounds> _warnedMissing;
};

} // namespace voralind
