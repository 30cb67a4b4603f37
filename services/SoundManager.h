// SoundManager: the scene's sounds: a table from sound identifiers to clips and two
// channels, one for one-shots and one for the single looping work sound. Its object must
// carry two audio channels (the first becomes the one-shot channel, the second the
// looping one); with fewer it clears Instance() and destroys itself, and callers then
// skip sound. An identifier without a clip leaves the channel silent (logged once).
//
// Who plays what: the wheel's hum loops while molding runs; the brush and the knife loop
// while they draw (through InstrumentSounds, routed by the scene); a marker's pop plays
// once at a rising pitch; the stars play once when baking ends; the stove's furnace loops
// while the plate bakes. Authored controls play by name through the ...UI operations.
#pragma once

#include "platform/Audio.h"
#include "platform/Core.h"
#include "services/EnumSounds.h"
#include "services/Sound.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

class SoundManager : public Component {
public:
    // The scene's sound manager, or null when there is none.
    static SoundManager* Instance() { return _instance; }

    // The clip of the first entry with that identifier; null when there is none.
    AudioClipPtr GetSound(EnumSounds enumSounds) const;
    // Sets the one-shot channel's pitch, gives it the clip and starts it; whatever that
    // channel was playing is cut off, so the last requested sound is the one heard.
    void PlaySoundOnce(EnumSounds enumSounds, float pitch = 1.0f);
    // Gives the looping channel the clip and starts it; it repeats until stopped or replaced.
    void PlaySoundLooping(EnumSounds enumSounds);
    void StopLooping();

    // For authored control events: the identifier by its exact name ("Click1"); a name
    // that is no identifier plays nothing (logged once).
    void PlaySoundOnceUI(std::string_view enumSounds); // at pitch 1
    void PlaySoundLoopingUI(std::string_view enumSounds);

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
    void WarnUnknown(std::string_view name);

    static inline SoundManager* _instance = nullptr;

    std::vector<Sound> sounds;
    Ref<AudioSource> audioSourceShort;
    Ref<AudioSource> audioSourceLooping;
    std::set<EnumSounds> _warnedMissing;
    std::set<std::string, std::less<>> _warnedUnknown;
};

} // namespace voralind
