// ParticleSystem: an emitter of short-lived particles, drawn by the renderer as
// camera-facing quads (the engine overlay's billboards). While playing it emits
// RateOverTime particles per second and its bursts at their times, for Duration seconds
// (then again when looping); each particle starts at a random point of the emitter
// shape, moving outwards at the start speed, and lives its start lifetime, its colour
// and size following the over-lifetime settings. It is advanced in the animation phase
// by game time.
//
// States: Play() starts (or restarts a stopped system from time 0; a playing one goes
// on). Stop() stops emitting at once and IsPlaying() turns false, while the particles
// already out live on (Clear() removes them too). A system that does not loop stops by
// itself at the end of its duration and stays "playing" until its last particle is gone.
// Deactivating its object stops and clears it; with PlayOnAwake it plays when activated.
#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/particles/Gradient.h"
#include "platform/particles/Particle.h"
#include "platform/render/Overlay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace voralind {

// A value picked between min and max for every particle (equal: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {} // NOLINT: a constant reads as its value
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each pass
    int count = 10;
    int cycles = 1;          // how many times it repeats
    float interval = 0.01f;  // seconds between repeats
};

enum class ParticleShape : int32_t {
    Sphere = 0, // inside a ball of ShapeRadius, moving outwards
    Circle = 1, // inside a disc of ShapeRadius in the local x-y plane, moving outwards in it
    Cone = 2,   // from a disc of ShapeRadius, moving along local +z within ConeAngle degrees
    Point = 3,  // from the centre, in every direction
};

enum class SimulationSpace : int32_t { Local = 0, World = 1 };
enum class ParticleStopBehavior : int32_t { StopEmitting = 0, StopEmittingAndClear = 1 };

// Everything authored about a system; change it at any time (the next frame uses it).
struct ParticleSystemDef {
    // Main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleRange startRotation{0.0f}; // degrees
    Color startColor = Color::White();
    Vector3 gravity{0.0f};             // acceleration in world space, units per second²
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;           // 0: drawn from the game's random source when made

    // Emission
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float coneAngle = 25.0f; // degrees

    // Over lifetime (of each particle's normalised age)
    std::optional<Gradient> colorOverLifetime;   // multiplies the start colour
    std::optional<AnimationCurve> sizeOverLifetime; // multiplies the start size

    // Drawing
    TexturePtr texture; // null: a soft round dot
    OverlayBlend blend = OverlayBlend::Alpha;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemDef def) : _def(std::move(def)) {}

    ParticleSystemDef& Def() { return _def; }
    const ParticleSystemDef& Def() const { return _def; }

    // Playback
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { _paused = true; }
    void Clear() { _particles.clear(); }
    // Emits count particles at once (also when not playing).
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsPaused() const { return _paused; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    float Time() const { return _time; } // seconds into the current pass

    // Live particles
    int ParticleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Copies up to out.size() particles into out; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles (those with no lifetime left are dropped).
    void SetParticles(std::span<const Particle> particles);

    // One animation-phase step and its billboards (the particle phase calls these).
    void Simulate(float deltaSeconds);
    void AddBillboards(Overlay& overlay) const;

    // A copy draws its own random numbers (it is seeded anew when it wakes).
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }
    ParticleSystem(const ParticleSystem& other);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Pick(const ParticleRange& range);
    void EmitOne();
    void Restart();

    ParticleSystemDef _def;
    std::vector<Particle> _particles;
    std::minstd_rand _random{1};
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;
    float _emitCarry = 0.0f; // fraction of a particle owed by the rate
    bool _startOfPass = true; // bursts at time 0 are still due
};

} // namespace voralind
