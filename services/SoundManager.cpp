#include "services/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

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
    audioSourceShort = channels[0];
    audioSourceShort->SetLoop(false);
    audioSourceLooping = channels[1];
    audioSourceLooping->SetLoop(true);
}

void SoundManager::OnDestroy()
{
    if (_instance == this) {
        _instance = nullptr;
    }
}

AudioClipPtr SoundManager::GetSound(EnumSounds enumSounds) const
{
    for (const Sound& sound : sounds) {
        if (sound.enumSounds == enumSounds) {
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
    channel->SetPitch(pitch);
    AudioClipPtr clip = GetSound(enumSounds);
    if (!clip) {
        WarnMissing(enumSounds);
        return;
    }
    channel->PlayOneShot(std::move(clip));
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

std::vector<Sound> SoundManager::LoadSounds(std::string_view folder)
{
    std::vector<Sound> table;
    for (size_t i = 0; i < EnumSoundsNames.size(); ++i) {
        const std::filesystem::path file =
            Resources::AssetPath(std::string(folder) + "/" + std::string(EnumSoundsNames[i]) + ".wav");
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            continue; // not recorded yet: playing it stays silent
        }
        if (AudioClipPtr clip = AudioClip::LoadFromFile(file)) {
            table.push_back({EnumSounds(int32_t(i)), std::move(clip)});
        }
    }
    return table;
}

void SoundManager::WarnMissing(EnumSounds enumSounds)
{
    if (_warnedMissing.insert(enumSounds).second) {
        Log::Warning("sound", Concat("No clip for the sound ", EnumName(enumSounds), "; it stays silent"));
    }
}

} // namespace voralind
