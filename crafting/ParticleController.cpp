/*
 * Restarts a randomly drawn effect from an authored list; a draw that finds no effect logs a
 * warning and plays nothing, without drawing again.
 */
#include "crafting/ParticleController.h"

#include "platform/Core.h"
#include "platform/Particles.h"

namespace voralind {

void ParticleController::PlayRandomParticle()
{
    const int index = Random::Range(0, EffectCount);
    ParticleSystem* effect = Particle(index);
    if (!effect) {
        Log::Warning("crafting", Concat("Celebration effect ", index, " is missing"));
        return;
    }
    // Stopped first so that an effect still running starts over.
    effect->Stop();
    effect->Play();
}

void ParticleController::SetParticles(std::vector<ParticleSystem*> particles)
{
    _particles.clear();
    for (ParticleSystem* p : particles) {
        _particles.emplace_back(p);
    }
}

ParticleSystem* ParticleController::Particle(int index) const
{
    // Null covers both an index outside the list and an effect that is gone.
    return index >= 0 && index < int(_particles.size()) ? _particles[size_t(index)].Get() : nullptr;
}

} // namespace voralind
