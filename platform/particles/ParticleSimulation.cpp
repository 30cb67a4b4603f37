/*
 * Steps an engine's registered particle systems in its animation phase. Of makes the simulation
 * when the slot has none for the engine and installs it as a frame hook; Find only looks. Systems
 * are held by Ref, which tells when one is gone, and Step simulates each before handing its
 * billboards to the overlay.
 */
#include "platform/particles/ParticleSimulation.h"

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"

#include <algorithm>

namespace voralind {
namespace {

// Weak, so the slot keeps nothing alive: the simulation is owned by the frame hook that Install
// adds.
std::weak_ptr<ParticleSimulation>& Slot()
{
    static std::weak_ptr<ParticleSimulation> slot;
    return slot;
}

} // namespace

ParticleSimulation& ParticleSimulation::Of(Engine& engine)
{
    std::shared_ptr<ParticleSimulation> simulation = Slot().lock();
    if (simulation && &simulation->_engine == &engine) {
        return *simulation;
    }
    simulation = std::make_shared<ParticleSimulation>(engine);
    Slot() = simulation;
    simulation->Install(simulation);
    return *simulation;
}

ParticleSimulation* ParticleSimulation::Find(const Engine& engine)
{
    std::shared_ptr<ParticleSimulation> simulation = Slot().lock();
    return (simulation && &simulation->_engine == &engine) ? simulation.get() : nullptr;
}

void ParticleSimulation::Install(const std::shared_ptr<ParticleSimulation>& self)
{
    _engine.AddFrameHook(FramePhase::Animate, [self](float dt) { self->Step(dt); });
}

void ParticleSimulation::Register(ParticleSystem& system)
{
    for (const Ref<ParticleSystem>& r : _systems) {
        if (r.Get() == &system) {
            return;
        }
    }
    _systems.emplace_back(&system);
}

void ParticleSimulation::Unregister(ParticleSystem& system)
{
    std::erase_if(_systems, [&system](const Ref<ParticleSystem>& r) { return !r || r.Get() == &system; });
}

void ParticleSimulation::Step(float deltaSeconds)
{
    // A copy, so a system registered or unregistered during the step cannot upset the loop; each
    // is checked again when its turn comes.
    const std::vector<Ref<ParticleSystem>> systems = _systems;
    Overlay& overlay = _engine.Overlay();
    for (const Ref<ParticleSystem>& ref : systems) {
        ParticleSystem* s = ref.Get();
        if (s && s->IsActiveAndEnabled() && !s->IsDestroyPending()) {
            s->Simulate(deltaSeconds);
            s->AddBillboards(overlay);
        }
    }
    std::erase_if(_systems, [](const Ref<ParticleSystem>& r) { return !r; });
}

} // namespace voralind
