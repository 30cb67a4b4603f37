// ParticleSimulation: the particle phase of one engine. In the animation phase (step 6)
// it advances every enabled particle system of an active object and hands their
// particles to the overlay as billboards. Made on first use; lives as long as the engine.
#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace voralind {

class Engine;
class ParticleSystem;

class ParticleSimulation {
public:
    static ParticleSimulation& Of(Engine& engine);
    static ParticleSimulation* Find(const Engine& engine);

    explicit ParticleSimulation(Engine& engine) : _engine(engine) {}
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    int SystemCount() const { return int(_systems.size()); }

    void Step(float deltaSeconds);

private:
    void Install(const std::shared_ptr<ParticleSimulation>& self);

    Engine& _engine;
    std::vector<Ref<ParticleSystem>> _systems;
};

} // namespace voralind
