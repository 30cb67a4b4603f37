#include "services/AudioTraveller.h"

#include "platform/Audio.h"
#include "platform/Core.h"

namespace voralind {

void AudioTraveller::Start()
{
    // The survivor of an earlier scene is tagged too: a second one means this is a copy.
    if (FindGameObjectsWithTag(AudioSourceTag).size() < 2) {
        GetEngine().DontDestroyOnLoad(GameObject());
        for (AudioSource* channel : GameObject().GetComponents<AudioSource>()) {
            if (channel->Clip() && !channel->IsPlaying()) {
                channel->Play();
            }
        }
    } else {
        Destroy(&GameObject());
    }
}

} // namespace voralind
