/*
 * Takes the renderer's material once at start-up and writes the animated value to it in each
 * update; without a material it warns once and updates do nothing.
 */
#include "crafting/StarsMaterialChanging.h"

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

void StarsMaterialChanging::Start()
{
    if (auto* renderer = GameObject().GetComponent<Renderer>()) {
        material = renderer->Material();
    }
    if (!material) {
        Log::Warning("crafting", "The star picture has no material to drive");
    }
}

void StarsMaterialChanging::Update()
{
    if (material) {
        material->SetFloat("_starCount", floatParameter);
    }
}

} // namespace voralind
