// The three celebration effects a stage ends with, bursting above the plate towards the
// camera: gold confetti, a ring of sparkles and a fountain of pink flecks.
#include "crafting/ParticleController.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "scenes/WorkshopLayout.h"
#include "scenes/workshop/WorkshopBuilders.h"

namespace voralind {
namespace {

// Builds three one-shot particle systems under a single root and hands them to a
// ParticleController, which BuildCelebration leaves in the context. Each definition starts from
// BurstEffect, which the finish stage's sparkles use too, and then gets its own shape, speeds and
// sizes. Effect takes the definition by value and hangs it on a child object whose local rotation
// turns the emitter. Nothing plays during the build, since playOnAwake is off.
ParticleSystem* Effect(Engine& engine, SceneObject& parent, const char* name, ParticleSystemDef def,
                       Vector3 euler = Vector3(0.0f))
{
    SceneObject* object = engine.CreateObject(name, &parent.GetTransform());
    object->GetTransform().SetLocalEulerAngles(euler);
    return object->AddComponent<ParticleSystem>(std::move(def));
}

} // namespace

// The continuous rate is zero, so the particles come from the one burst at time 0. World
// simulation space keeps those already flying from following the object if it moves.
ParticleSystemDef BurstEffect(int count, Color color)
{
    ParticleSystemDef def;
    def.duration = 1.0f;
    def.looping = false;
    def.playOnAwake = false;
    def.rateOverTime = 0.0f;
    def.bursts = {{0.0f, count, 1, 0.01f}};
    def.startColor = color;
    def.simulationSpace = SimulationSpace::World;
    // Only the alpha changes, from 1 to 0, so a particle fades out instead of vanishing and keeps
    // the hue of its start colour.
    def.colorOverLifetime = Gradient::Between(Color::White(), {1.0f, 1.0f, 1.0f, 0.0f});
    return def;
}

void BuildCelebration(WorkshopContext& context)
{
    Engine& engine = context.engine;
    SceneObject* root = engine.CreateObject("Celebration");
    root->GetTransform().SetPosition(WorkshopLayout::PlatePosition + Vector3(0.0f, 0.45f, -0.12f));

    ParticleSystemDef confetti = BurstEffect(90, {1.0f, 0.80f, 0.22f, 1.0f});
    confetti.shape = ParticleShape::Sphere;
    confetti.shapeRadius = 0.05f;
    confetti.startSpeed = {0.7f, 1.6f};
    confetti.startLifetime = {0.9f, 1.5f};
    confetti.startSize = {0.008f, 0.016f};
    confetti.gravity = {0.0f, -1.4f, 0.0f};

    // Unlike the other two effects this one sets no gravity, which would pull the flat ring out of
    // its plane.
    ParticleSystemDef sparkles = BurstEffect(70, {1.0f, 0.97f, 0.80f, 1.0f});
    sparkles.shape = ParticleShape::Circle;
    sparkles.shapeRadius = 0.1f;
    sparkles.startSpeed = {0.6f, 0.9f};
    sparkles.startLifetime = {0.6f, 1.0f};
    sparkles.startSize = {0.008f, 0.014f};
    sparkles.blend = OverlayBlend::Additive;
    sparkles.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);

    // A fleck shot straight up at 1.6 stops rising after 1.6 / 2.5 = 0.64 s, about 0.51 up, so
    // even one with the shortest life of 0.8 s is falling when it fades.
    ParticleSystemDef flecks = BurstEffect(60, {0.98f, 0.45f, 0.62f, 1.0f});
    flecks.shape = ParticleShape::Cone;
    flecks.coneAngle = 35.0f;
    flecks.shapeRadius = 0.05f;
    flecks.startSpeed = {1.0f, 1.6f};
    flecks.startLifetime = {0.8f, 1.3f};
    flecks.startSize = {0.007f, 0.014f};
    flecks.gravity = {0.0f, -2.5f, 0.0f};

    auto* controller = root->AddComponent<ParticleController>();
    // The ring lies flat over the plate (its disc turned from x-y to x-z); the cone's
    // axis (+z) is turned up.
    controller->SetParticles({Effect(engine, *root, "Confetti", confetti),
                              Effect(engine, *root, "Sparkles", sparkles, {90.0f, 0.0f, 0.0f}),
                              Effect(engine, *root, "Flecks", flecks, {-90.0f, 0.0f, 0.0f})});
    context.celebration = controller;
}

} // namespace voralind
