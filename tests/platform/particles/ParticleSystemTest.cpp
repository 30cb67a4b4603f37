// ParticleSystem: emission, lifetime, shapes, over-lifetime settings and live particles.
// Ideas for future tests: cone spread angles; gravity in local space under a rotated parent.
#include "platform/Core.h"
#include "platform/Particles.h"
#include "tests/support/GameTest.h"

#include <vector>

namespace voralind::testing {
namespace {

// Runs particle systems in an empty scene and checks their particle counts, positions, velocities
// and billboards after known stretches of game time. A test starts from the quiet settings,
// changes what it is about, builds the system with a fixed seed, then either calls Play and steps
// the game or calls Emit to add particles directly. Billboards are read from an Overlay the test
// fills itself or, in one case, from the engine's own during the render phase.
class ParticleSystemTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadScene([](Engine&) {});
    }
    // Overwrites the seed in its own copy of the settings, so random shapes repeat from run to run
    // and two systems made from one def draw the same particles.
    ParticleSystem* Make(ParticleSystemDef def)
    {
        def.randomSeed = 7;
        return SceneObject::Create("Particles")->AddComponent<ParticleSystem>(def);
    }
    // Settings under which nothing appears unless the test asks for it: no rate, no start on
    // awake. The ten-second lifetime outlasts the stepped time, so counts only grow unless a test
    // shortens it.
    static ParticleSystemDef Quiet()
    {
        ParticleSystemDef def;
        def.rateOverTime = 0.0f;
        def.startLifetime = 10.0f;
        def.playOnAwake = false;
        return def;
    }
};

TEST_F(ParticleSystemTest, RateEmitsOverTime)
{
    ParticleSystemDef def = Quiet();
    def.rateOverTime = 10.0f;
    ParticleSystem* ps = Make(def);
    ps->Play();
    Game().StepSeconds(1.0f);
    // Ten a second gives 10, then 20. The slack of one covers a particle due right at a frame's
    // edge.
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    Game().StepSeconds(1.0f);
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, BurstsComeAtTheirTimesAndRepeatEachPass)
{
    ParticleSystemDef def = Quiet();
    def.duration = 1.0f;
    // The second burst gives 3 particles at 0.5 s and, with 2 cycles 0.1 s apart, 3 more at 0.6 s.
    // The running count is 5, 8, 11, then 16 once the next pass fires its 5 at 1.0 s.
    def.bursts = {{0.0f, 5}, {0.5f, 3, 2, 0.1f}};
    ParticleSystem* ps = Make(def);
    ps->Play();
    // One frame fires the burst at 0 and puts the later checks just past their burst times instead
    // of right on them.
    Step();
    EXPECT_EQ(ps->ParticleCount(), 5);
    Game().StepSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 8);
    Game().StepSeconds(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 11);
    Game().StepSeconds(0.5f); // the second pass begins with its burst at 0
    EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime)
{
    ParticleSystemDef def = Quiet();
    def.startLifetime = 0.5f;
    def.bursts = {{0.0f, 4}};
    ParticleSystem* ps = Make(def);
    ps->Play();
    Step();
    ASSERT_EQ(ps->ParticleCount(), 4);
    // The checks stand on either side of the 0.5 s lifetime: about 0.4 s, then about 0.6 s.
    Game().StepSeconds(0.4f);
    EXPECT_EQ(ps->ParticleCount(), 4);
    Game().StepSeconds(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles)
{
    struct Case {
        ParticleShape shape;
        bool flatInXY;
    };
    for (const Case c : {Case{ParticleShape::Sphere, false}, Case{ParticleShape::Circle, true},
                         Case{ParticleShape::Cone, false}, Case{ParticleShape::Point, false}}) {
        SCOPED_TRACE(int(c.shape));
        ParticleSystemDef def = Quiet();
        def.shape = c.shape;
        def.shapeRadius = 2.0f;
        def.startSpeed = 3.0f;
        ParticleSystem* ps = Make(def);
        // Emit works without Play, and no frame runs before the checks, so positions and
        // velocities are still those given at birth.
        ps->Emit(200);
        for (const Particle& p : ps->Particles()) {
            EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
            EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
            if (c.flatInXY) {
                EXPECT_EQ(p.position.z, 0.0f);
                EXPECT_NEAR(p.velocity.z, 0.0f, 1e-6f);
            }
            if (c.shape == ParticleShape::Cone) {
                EXPECT_EQ(p.position.z, 0.0f);
                // A cone aims within 25 degrees of +z, so the z part of a speed of 3 is at least 3
                // * cos(25°), about 2.72.
                EXPECT_GE(p.velocity.z, 3.0f * std::cos(25.0f * Mathf::Deg2Rad) - 1e-4f);
            }
            if (c.shape == ParticleShape::Point) {
                EXPECT_EQ(p.position, Vector3(0.0f));
            }
        }
        Destroy(&ps->GameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheirVelocityAndGravity)
{
    ParticleSystemDef def = Quiet();
    def.shape = ParticleShape::Point;
    def.startSpeed = 0.0f;
    def.gravity = {0.0f, -10.0f, 0.0f};
    ParticleSystem* ps = Make(def);
    ps->Emit(1);
    Game().StepSeconds(1.0f);
    // Adding acceleration frame by frame gives the exact velocity, -10 * 1. The position, ideally
    // -½ * 10 * 1² = -5, depends on the step size, hence its wider tolerance: 60 equal steps that
    // update velocity first would give about -5.08.
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -10.0f, 1e-3f);
    EXPECT_NEAR(ps->Particles()[0].position.y, -5.0f, 0.2f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileParticlesLiveOn)
{
    ParticleSystemDef def = Quiet();
    def.rateOverTime = 60.0f;
    def.startLifetime = 0.5f;
    ParticleSystem* ps = Make(def);
    ps->Play();
    // Half a lifetime: about 15 particles are out and none is old enough to die, so the count can
    // be compared unchanged over the frame after Stop.
    Game().StepSeconds(0.25f);
    ps->Stop();
    // After an explicit Stop, IsPlaying is false at once even with particles out; IsAlive is what
    // stays true until they are gone.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    const int count = ps->ParticleCount();
    EXPECT_GT(count, 0);
    Step();
    EXPECT_EQ(ps->ParticleCount(), count);
    EXPECT_TRUE(ps->IsAlive());
    Game().StepSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Game().StepSeconds(0.2f);
    // Clearing takes effect within the call; no frame is needed before the count is zero.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotSystemPlaysUntilItsLastParticleIsGone)
{
    ParticleSystemDef def = Quiet();
    def.looping = false;
    def.duration = 0.5f;
    def.startLifetime = 0.3f;
    def.rateOverTime = 20.0f;
    ParticleSystem* ps = Make(def);
    ps->Play();
    // Emission ends at 0.5 s and the last particle, born just before, dies by about 0.8 s. The
    // checks at 0.6 s and 0.9 s fall on either side of that.
    Game().StepSeconds(0.6f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()); // the last particles are still out
    Game().StepSeconds(0.3f);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndDeactivation)
{
    ParticleSystemDef def = Quiet();
    def.playOnAwake = true;
    def.rateOverTime = 30.0f;
    ParticleSystem* ps = Make(def);
    // Playing starts as the component is added, before a frame has run.
    EXPECT_TRUE(ps->IsPlaying());
    Game().StepSeconds(0.5f);
    EXPECT_GT(ps->ParticleCount(), 0);
    // Deactivating stops the system and removes its particles immediately; activating it again
    // starts it playing without a call to Play.
    ps->GameObject().SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GameObject().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadAndWritten)
{
    ParticleSystemDef def = Quiet();
    def.shape = ParticleShape::Point;
    def.startSpeed = 0.0f;
    def.simulationSpace = SimulationSpace::World;
    ParticleSystem* ps = Make(def);
    ps->Emit(3);
    std::vector<Particle> buffer(10);
    ASSERT_EQ(ps->GetParticles(buffer), 3);
    // GetParticles filled 3 of the 10 slots. Cutting the buffer to those keeps the 7 unused
    // entries out of SetParticles.
    buffer.resize(3);
    buffer[0].velocity = {1.0f, 0.0f, 0.0f};
    buffer[1].remainingLifetime = 0.0f; // written as dead: dropped
    ps->SetParticles(buffer);
    ASSERT_EQ(ps->ParticleCount(), 2);
    Game().StepSeconds(1.0f);
    // The edited particle is still at index 0 after its neighbour is dropped, and a speed of 1 for
    // 1 s takes it to x = 1.
    EXPECT_NEAR(ps->Particles()[0].position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(ps->Particles()[0].Age(), 1.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheEmitterMoves)
{
    for (const SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystemDef def = Quiet();
        def.shape = ParticleShape::Point;
        def.startSpeed = 0.0f;
        def.simulationSpace = space;
        ParticleSystem* ps = Make(def);
        ps->Emit(1);
        // Moves the emitter after the particle is out and without a frame between, so the
        // billboard alone shows the difference: x stays 0 in world space and becomes 5 in local
        // space.
        ps->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        Overlay overlay;
        ps->AddBillboards(overlay);
        ASSERT_EQ(overlay.BillboardBatches().size(), 1u);
        const float x = overlay.BillboardBatches()[0].billboards[0].position.x;
        EXPECT_EQ(x, space == SimulationSpace::World ? 0.0f : 5.0f);
        Destroy(&ps->GameObject());
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetime)
{
    ParticleSystemDef def = Quiet();
    def.startLifetime = 1.0f;
    def.startSize = 2.0f;
    def.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    def.colorOverLifetime = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0});
    def.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    def.blend = OverlayBlend::Additive;
    ParticleSystem* ps = Make(def);
    ps->GameObject().SetLayer(5);
    ps->Emit(1);
    // Half the lifetime puts the colour midway, at (0.5, 0, 0.5, 0.5), and the size at 2 * 0.5 =
    // 1. The size tolerance is twice the colour's because the start size is 2.
    Game().StepSeconds(0.5f);
    Overlay overlay;
    ps->AddBillboards(overlay);
    const BillboardBatch& batch = overlay.BillboardBatches()[0];
    EXPECT_EQ(batch.blend, OverlayBlend::Additive);
    EXPECT_EQ(batch.layer, 5);
    const Billboard& b = batch.billboards[0];
    EXPECT_NEAR(b.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(b.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(b.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(b.size.x, 1.0f, 0.04f);
}

TEST_F(ParticleSystemTest, BillboardsReachTheRendererEveryFrame)
{
    ParticleSystemDef def = Quiet();
    def.bursts = {{0.0f, 7}};
    ParticleSystem* ps = Make(def);
    ps->Play();
    size_t seen = 0;
    GetEngine().AddFrameHook(FramePhase::Render, [&](float) {
        // Starts the count again each frame, so the result is what one frame drew and not a sum
        // over several.
        seen = 0;
        for (const BillboardBatch& b : GetEngine().Overlay().BillboardBatches()) {
            seen += b.billboards.size();
        }
    });
    Step();
    EXPECT_EQ(seen, 7u);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    ParticleSystemDef def = Quiet();
    // A sphere makes the positions random; with a point they would all be equal whatever the seed.
    def.shape = ParticleShape::Sphere;
    ParticleSystem* a = Make(def);
    ParticleSystem* b = Make(def);
    a->Emit(5);
    b->Emit(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a->Particles()[size_t(i)].position, b->Particles()[size_t(i)].position);
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
    ParticleSystemDef def = Quiet();
    def.maxParticles = 4;
    ParticleSystem* ps = Make(def);
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

} // namespace
} // namespace voralind::testing
