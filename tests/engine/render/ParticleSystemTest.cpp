/*
 * Steps particle systems by hand with Simulate, and in one test through the runtime's frames, then
 * checks the particle counts, velocities and positions that result. Each system starts out
 * emitting 8 particles a second that live 2 seconds, and a test overrides what it needs before the
 * first step. Many expected numbers follow from rate times elapsed time, so changing either
 * default shifts assertions in several tests.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* Make(const char* name = "smoke") {
        ParticleSystem* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
        system->SetRateOverTime(8);
        system->SetStartLifetime(2);
        return system;
    }
    // gtest builds a new fixture, and so a new Runtime, for each test.
    Runtime runtime_;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* smoke = Make();
    EXPECT_TRUE(smoke->isPlaying()) << "plays on awake";
    for (int i = 0; i < 4; ++i) smoke->Simulate(0.25f);
    EXPECT_EQ(smoke->particleCount(), 8);
    smoke->SetEmissionEnabled(false);
    EXPECT_FALSE(smoke->isEmitting());
    EXPECT_TRUE(smoke->isPlaying());
    smoke->Simulate(1.0f);
    EXPECT_EQ(smoke->particleCount(), 8) << "the oldest were born 1.75 s ago";
    smoke->Simulate(0.3f);
    EXPECT_LT(smoke->particleCount(), 8);
    // Now 3.3 s in: the last births came by 1.0 s, so every particle is past its 2 s lifetime. The
    // system still counts as alive because it is playing, even with emission off and nothing left.
    smoke->Simulate(1.0f);
    EXPECT_EQ(smoke->particleCount(), 0);
    EXPECT_TRUE(smoke->isAlive());
}

TEST_F(ParticleSystemTest, TheFrameLoopDrivesItWithScaledTime) {
    ParticleSystem* smoke = Make();
    runtime_.RunFrames(61);  // the first frame only starts it
    EXPECT_NEAR(smoke->particleCount(), 8, 1);
    Time::SetTimeScale(0.0f);
    // Were time not frozen, another 60 frames would bring the count to about 16, well outside the
    // tolerance.
    runtime_.RunFrames(60);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(smoke->particleCount(), 8, 1) << "a paused game freezes the smoke";
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheGameGeneratorIsUntouched) {
    Random::InitState(42);
    const std::uint32_t expected = [] {
        Random::InitState(42);
        Random::NextUInt();
        return Random::NextUInt();
    }();
    // Rewinds the shared generator and takes one draw, so the next one equals expected unless
    // something below draws from it too.
    Random::InitState(42);
    Random::NextUInt();

    ParticleSystem* a = Make("a");
    ParticleSystem* b = Make("b");
    a->SetStartSpeed({1, 6});
    b->SetStartSpeed({1, 6});
    a->SetStartColorRandomBetween(Color::red(), Color::yellow());
    b->SetStartColorRandomBetween(Color::red(), Color::yellow());
    a->SetRandomSeed(7);
    b->SetRandomSeed(7);
    a->Simulate(1.0f);
    b->Simulate(1.0f);
    ASSERT_EQ(a->particleCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
        EXPECT_EQ(a->particles()[i].startColor, b->particles()[i].startColor);
    }
    // Guards against a seed that makes every particle identical, which would pass the loop above.
    EXPECT_NE(a->particles()[0].velocity, a->particles()[1].velocity);
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST_F(ParticleSystemTest, AOneShotSystemBurstsOnceAndStops) {
    ParticleSystem* confetti = Make("confetti");
    confetti->SetLoop(false);
    confetti->SetDuration(1.0f);
    confetti->SetRateOverTime(0);
    confetti->AddBurst({0.0f, 50});
    confetti->SetMaxParticles(30);
    confetti->Simulate(0.1f);
    EXPECT_EQ(confetti->particleCount(), 30) << "capped by maxParticles";
    // 1.1 s in total passes the 1 s duration, so the unlooped system ends. Its particles live 2 s,
    // so it takes Stop(true) to clear them.
    confetti->Simulate(1.0f);
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_FALSE(confetti->isEmitting());
    confetti->Stop(true);
    EXPECT_EQ(confetti->particleCount(), 0);
    confetti->Play();
    confetti->Simulate(0.1f);
    EXPECT_EQ(confetti->particleCount(), 30) << "playing again restarts the cycle";
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    ParticleSystem* spray = Make("spray");
    // No rate, speed or radius: the one emitted particle is born at the emitter's origin and
    // gravity alone moves it.
    spray->SetRateOverTime(0);
    spray->SetStartSpeed(0);
    spray->SetShapeRadius(0);
    spray->SetGravityModifier(1);
    spray->SetSimulationSpace(ParticleSystemSimulationSpace::World);
    spray->Emit(1);
    spray->transform()->SetPosition({100, 0, 0});
    spray->Simulate(1.0f);
    const Particle& p = spray->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-4f);
    EXPECT_NEAR(spray->WorldPosition(p).x, 0.0f, 1e-4f)
        << "world particles stay where they were born";

    ParticleSystem* local = Make("local");
    local->SetRateOverTime(0);
    local->SetStartSpeed(0);
    local->SetShapeRadius(0);
    local->Emit(1);
    local->transform()->SetPosition({0, 0, 30});
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).z, 30.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ALongStepSpreadsParticlesAlongTheirPath) {
    // A prewarm or a hitch must not leave the whole second's smoke at the nozzle.
    ParticleSystem* smoke = Make();
    smoke->SetShapeRadius(0);
    smoke->SetShapeAngle(0);
    smoke->SetStartSpeed(1);
    // Births 0.125 s apart at speed 1 should lie about 0.125 apart along z, from near 0 to almost
    // 2.
    smoke->Simulate(2.0f);
    ASSERT_EQ(smoke->particleCount(), 16);
    float nearest = 1e9f, farthest = 0.0f;
    for (const Particle& p : smoke->particles()) {
        nearest = std::min(nearest, p.position.z);
        farthest = std::max(farthest, p.position.z);
    }
    EXPECT_LT(nearest, 0.2f);
    EXPECT_GT(farthest, 1.7f);
}

}  // namespace
}  // namespace engine
