/*
 * Emits, moves and ages particles, and turns them into billboards. Play and Stop set the flags and
 * the playhead, and Stop may also clear the particles. Simulate does the work, first on the
 * particles already out, then emitting what falls due by bursts and rate over the time covered.
 * AddBillboards afterwards reads the same _particles to draw them. OnEnable registers the system
 * with the engine's ParticleSimulation, which makes both calls.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace voralind {
namespace {

constexpr float MinimumDuration = 0.01f; // a looping pass shorter than this would spin

} // namespace

// The copy takes over the live particles and the playhead but not _random or _seeded, so it does
// not go on with the original's random sequence.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), _def(other._def), _particles(other._particles), _playing(other._playing),
      _emitting(other._emitting), _paused(other._paused), _time(other._time), _emitCarry(other._emitCarry),
      _startOfPass(other._startOfPass)
{
}

void ParticleSystem::Awake()
{
    // Emit may have seeded already. A nonzero randomSeed repeats the same sequence; 0 asks for a
    // seed drawn at random.
    if (!_seeded) {
        const uint32_t seed = _def.randomSeed != 0 ? _def.randomSeed : uint32_t(Random::Range(1, 0x7fffffff));
        _random.seed(seed);
        _seeded = true;
    }
}

void ParticleSystem::OnEnable()
{
    ParticleSimulation::Of(GetEngine()).Register(*this);
    if (_def.playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    Stop(ParticleStopBehavior::StopEmittingAndClear);
    // Find rather than Of, so that disabling does not make a simulation.
    if (ParticleSimulation* simulation = ParticleSimulation::Find(GetEngine())) {
        simulation->Unregister(*this);
    }
}

void ParticleSystem::Restart()
{
    _time = 0.0f;
    _emitCarry = 0.0f;
    _startOfPass = true;
}

void ParticleSystem::Play()
{
    _paused = false;
    // While already playing, Play lifts a pause and leaves the playhead where it is.
    if (!_playing) {
        Restart();
    }
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior)
{
    _playing = false;
    _emitting = false;
    _paused = false;
    Restart();
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        _particles.clear();
    }
}

float ParticleSystem::Pick(const ParticleRange& range)
{
    // A fixed value draws nothing from _random. Reversed ends are swapped below because the
    // distribution needs the lower one first.
    if (range.min == range.max) {
        return range.min;
    }
    std::uniform_real_distribution<float> d(std::min(range.min, range.max), std::max(range.min, range.max));
    return d(_random);
}

void ParticleSystem::Emit(int count)
{
    if (!_seeded) {
        Awake();
    }
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne()
{
    // When full, the new particle is dropped and the old ones stay; a negative limit counts as 0.
    if (int(_particles.size()) >= std::max(_def.maxParticles, 0)) {
        return;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto randomDirection = [&] {
        // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
        const float z = unit(_random) * 2.0f - 1.0f;
        const float a = unit(_random) * 2.0f * Mathf::PI;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    const float radius = std::max(_def.shapeRadius, 0.0f);
    Vector3 position(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    switch (_def.shape) {
    case ParticleShape::Sphere:
        direction = randomDirection();
        // The cube root spreads particles evenly through the volume: half the radius encloses an
        // eighth of it, and a draw of 0.125 lands at exactly half.
        position = direction * radius * std::cbrt(unit(_random));
        break;
    case ParticleShape::Circle: {
        const float a = unit(_random) * 2.0f * Mathf::PI;
        // The square root spreads them evenly over the disc: a draw of 0.25 gives half the radius,
        // which encloses a quarter of the area.
        const float r = radius * std::sqrt(unit(_random));
        direction = {std::cos(a), std::sin(a), 0.0f};
        position = direction * r;
        break;
    }
    case ParticleShape::Cone: {
        const float a = unit(_random) * 2.0f * Mathf::PI;
        const float share = std::sqrt(unit(_random)); // of the radius, uniform over the disc
        const Vector3 radial{std::cos(a), std::sin(a), 0.0f};
        position = radial * radius * share;
        // Particles lean outwards with their distance from the axis (all of it at the rim);
        // a cone of no radius sprays evenly inside its angle.
        const float tilt = Mathf::Clamp(_def.coneAngle, 0.0f, 90.0f) * Mathf::Deg2Rad *
                           (radius > 0.0f ? share : std::sqrt(unit(_random)));
        // With a radius and a coneAngle of 30, a share of 0.5 tilts by 15 degrees. The result has
        // length 1, so the speed picked below is not altered by the tilt.
        direction = Vector3(0.0f, 0.0f, std::cos(tilt)) + radial * std::sin(tilt);
        break;
    }
    case ParticleShape::Point: direction = randomDirection(); break;
    }

    Particle p;
    p.velocity = direction * Pick(_def.startSpeed);
    p.position = position;
    // World particles are placed once, here, and then no longer follow the object; local ones are
    // transformed at each drawing in AddBillboards.
    if (_def.simulationSpace == SimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.startLifetime = std::max(Pick(_def.startLifetime), 0.0f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = Pick(_def.startSize);
    p.startColor = _def.startColor;
    p.rotation = Pick(_def.startRotation);
    if (p.startLifetime > 0.0f) {
        _particles.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const
{
    const size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles)
{
    _particles.assign(particles.begin(), particles.end());
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::Simulate(float deltaSeconds)
{
    if (_paused || deltaSeconds < 0.0f) {
        return;
    }
    // Particles already out age and move.
    Vector3 gravity = _def.gravity;
    // Gravity is given in world directions, while local particles move in the object's own.
    if (_def.simulationSpace == SimulationSpace::Local) {
        gravity = GetTransform().InverseTransformDirection(gravity);
    }
    for (Particle& p : _particles) {
        p.remainingLifetime -= deltaSeconds;
        p.velocity += gravity * deltaSeconds;
        p.position += p.velocity * deltaSeconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (_emitting) {
        const float duration = std::max(_def.duration, MinimumDuration);
        float from = _time;
        float to = _time + deltaSeconds;
        // Each turn covers one pass. With duration 1, looping, _time 0.9 and a step of 0.3, the
        // first covers 0.9 to 1 and the second 0 to 0.2, where _time ends. The limit bounds the
        // work of a very long step.
        for (int pass = 0; pass < 1000; ++pass) {
            const float end = std::min(to, duration);
            for (const ParticleBurst& b : _def.bursts) {
                for (int c = 0; c < std::max(b.cycles, 1); ++c) {
                    const float at = b.time + float(c) * b.interval;
                    // The interval leaves out from and takes in end, so a burst at 0.5 fires in
                    // the step ending there and not again in the next; _startOfPass lets one at
                    // time 0 fire.
                    if ((at > from || (_startOfPass && at >= from)) && at <= end && at < duration + 1e-6f) {
                        Emit(b.count);
                    }
                }
            }
            _startOfPass = false;
            // Fractions carry over: a rate of 10 with steps of 0.25 s owes 2.5, emits 2 and keeps
            // 0.5, and the next step emits 3.
            _emitCarry += std::max(_def.rateOverTime, 0.0f) * (end - from);
            const int owed = int(std::floor(_emitCarry));
            _emitCarry -= float(owed);
            Emit(owed);
            if (to < duration) {
                _time = to;
                break;
            }
            if (!_def.looping) {
                _time = duration;
                _emitting = false;
                break;
            }
            // The next pass starts; bursts at its time 0 are due again.
            to -= duration;
            from = 0.0f;
            _startOfPass = true;
            _time = to;
        }
    }
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false; // a finished one-shot system stops once its last particle is gone
    }
}

void ParticleSystem::AddBillboards(Overlay& overlay) const
{
    if (_particles.empty()) {
        return;
    }
    BillboardBatch& batch = overlay.AddBillboards();
    batch.texture = _def.texture;
    batch.blend = _def.blend;
    batch.layer = GameObject().Layer();
    batch.billboards.reserve(_particles.size());
    const Transform& t = GetTransform();
    const bool local = _def.simulationSpace == SimulationSpace::Local;
    for (const Particle& p : _particles) {
        const float age = p.NormalizedAge();
        Billboard b;
        b.position = local ? t.TransformPoint(p.position) : p.position;
        // A missing curve leaves the start value unchanged. The object's transform places a local
        // particle but does not scale its size.
        const float size = p.startSize * (_def.sizeOverLifetime ? _def.sizeOverLifetime->Evaluate(age) : 1.0f);
        b.size = Vector2(size);
        b.rotationDegrees = p.rotation;
        b.color = _def.colorOverLifetime ? p.startColor * _def.colorOverLifetime->Evaluate(age) : p.startColor;
        batch.billboards.push_back(b);
    }
}

} // namespace voralind
