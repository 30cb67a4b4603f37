// ParticleController: the celebration effects that play when a stage ends; each end
// replays one of the first three at random.
#pragma once

#include "platform/Core.h"
#include "platform/Particles.h"

#include <vector>

namespace voralind {

class ParticleController : public Component {
public:
    static constexpr int EffectCount = 3;

    // Stops one of the first three effects, chosen at random, and plays it from the start.
    void PlayRandomParticle();

    void SetParticles(std::vector<ParticleSystem*> particles);
    ParticleSystem* Particle(int index) const;

private:
    std::vector<Ref<ParticleSystem>> _particles; // at least three
};

} // namespace voralind
