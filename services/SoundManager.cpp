/*
 * Plays sounds by identifier on two channels of its object, one for single sounds and one for
 * loops. Calls by name are parsed and passed to the calls by identifier, which look the clip up in
 * the sounds table. Awake must have bound the channels first; until then play requests do nothing.
 * Missing clips and unknown names are warned of once each.
 */
#include "services/SoundManager.h"

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Core.h"

#include <filesystem>
#include <string>

namespace voralind {

void SoundManager::Awake()
{
    _instance = this;
    const std::vector<AudioSource*> channels = GameObject().GetComponents<AudioSource>();
    if (channels.size() < 2) {
        Log::Warning("sound", "The sound manager needs two audio channels; the scene plays no managed sounds");
        _instance = nullptr;
        Destroy(&GameObject());
        return;
    }
    // The order of the audio components decides their roles: the first plays once, the second
    // loops.
    audioSourceShort = channels[0];
    audioSourceShort->SetLoop(false);
    audioSourceLooping = channels[1];
    audioSourceLooping->SetLoop(true);
}

void SoundManager::OnDestroy()
{
    // A newer manager may already have taken the instance in its Awake, and the old one's end must
    // not clear it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

AudioClipPtr SoundManager::GetSound(EnumSounds enumSounds) const
{
    for (const Sound& sound : sounds) {
        if (sound.enumSounds == enumSounds) {
            // The first entry wins if an identifier is listed twice, even when its clip is null.
            return sound.audioClip;
        }
    }
    return nullptr;
}

void SoundManager::PlaySoundOnce(EnumSounds enumSounds, float pitch)
{
    AudioSource* channel = audioSourceShort.Get();
    if (!channel) {
        return;
    }
    // The pitch stays on the channel, so every call sets it again; a new sound also replaces the
    // one still playing there.
    channel->SetPitch(pitch);
    AudioClipPtr clip = GetSound(enumSounds);
    channel->SetClip(clip); // a missing clip silences the channel too
    if (!clip) {
        WarnMissing(enumSounds);
        return;
    }
    channel->Play();
}

void SoundManager::PlaySoundLooping(EnumSounds enumSounds)
{
    AudioSource* channel = audioSourceLooping.Get();
    if (!channel) {
        return;
    }
    AudioClipPtr clip = GetSound(enumSounds);
    channel->SetClip(clip);
    if (!clip) {
        WarnMissing(enumSounds);
        return;
    }
    channel->Play();
}

void SoundManager::StopLooping()
{
    if (AudioSource* channel = audioSourceLooping.Get()) {
        channel->Stop();
    }
}

void SoundManager::PlaySoundOnceUI(std::string_view enumSounds)
{
    // The match is exact: "Click1" plays at normal pitch, while "click1" only warns.
    if (std::optional<EnumSounds> sound = ParseEnumSounds(enumSounds)) {
        PlaySoundOnce(*sound, 1.0f);
    } else {
        WarnUnknown(enumSounds);
    }
}

void SoundManager::PlaySoundLoopingUI(std::string_view enumSounds)
{
    if (std::optional<EnumSounds> sound = ParseEnumSounds(enumSounds)) {
        PlaySoundLooping(*sound);
    } else {
        WarnUnknown(enumSounds);
    }
}

std::vector<Sound> SoundManager::LoadSounds(std::string_view folder)
{
    std::vector<Sound> table;
    for (size_t i = 0; i < EnumSoundsNames.size(); ++i) {
        const std::string path = Concat(folder, "/", EnumSoundsNames[i], ".wav");
        std::error_code error;
        // The error_code form reports a failed file check as false instead of throwing, so the
        // sound is just skipped.
        if (!std::filesystem::is_regular_file(Resources::AssetPath(path), error)) {
            continue; // not recorded: playing it stays silent
        }
        if (AudioClipPtr clip = Assets::LoadClip(path)) {
            // The index doubles as the identifier, so names and enum values must keep the same
            // order: i = 11 loads "GonchKrug.wav" as EnumSounds::GonchKrug.
            table.push_back({EnumSounds(int32_t(i)), std::move(clip)});
        }
    }
    return table;
}

void SoundManager::WarnMissing(EnumSounds enumSounds)
{
    // insert reports true only for a new element, so a sound requested repeatedly logs one
    // warning.
    if (_warnedMissing.insert(enumSounds).second) {
        Log::Warning("sound", Concat("No clip for the sound ", EnumName(enumSounds), "; it stays silent"));
    }
}

void SoundManager::WarnUnknown(std::string_view name)
{
    // The set keeps its own copy of the text, as the view may not outlive the call.
    if (_warnedUnknown.insert(std::string(name)).second) {
        Log::Warning("sound", Concat("No sound is called \"", name, "\"; nothing plays"));
    }
}

} // namespace voralind
