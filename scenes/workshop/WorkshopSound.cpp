// The workshop's sound manager: a one-shot channel and a looping one, and the clips that
// are in assets/Sounds/ (missing ones stay silent).
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "scenes/workshop/WorkshopBuilders.h"
#include "services/SoundManager.h"

namespace voralind {

void BuildSoundManager(WorkshopContext& context)
{
    SceneObject* object = context.engine.CreateObject("SoundManager");
    for (int i = 0; i < 2; ++i) {
        object->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    }
    object->AddComponent<SoundManager>()->SetSounds(SoundManager::LoadSounds());
}

} // namespace voralind
