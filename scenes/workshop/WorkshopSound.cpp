// The workshop's sounds: its sound manager, the background audio (kept from an earlier
// scene when there is one) and the instruments' loops sent to the manager.
#include "scenes/SceneAudio.h"
#include "scenes/workshop/WorkshopBuilders.h"

namespace voralind {

void BuildSoundManager(WorkshopContext& context)
{
    SceneAudio::SoundManagerObject(context.engine);
    SceneAudio::BackgroundAudio(context.engine);
    SceneAudio::RouteInstrumentSounds();
}

} // namespace voralind
