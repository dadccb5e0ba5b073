/*
 * Checks the switching of light bars and siren through GyroManage, and the pulsing of a single bar
 * by itself. SetGyro flips the state and returns the new one, while SetForceGyro sets the state it
 * is given; both must carry bar and siren along.
 */
#include <cmath>

#include "VehicleFixture.h"

namespace {

class GyroTest : public VehicleTest {};

TEST_F(GyroTest, SwitchingTogglesBarsAndSiren) {
    engine::GameObject* car = PlayerCar({0, 5, 0});
    runtime.Frame();
    GyroManage* gyro = car->GetComponent<GyroManage>();
    Gyrophare* bar = gyro->gyro1.get();
    const engine::AudioSource* siren = gyro->audioSiren->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(bar->isActive) << "the scene value, off, is applied at start";
    EXPECT_FALSE(bar->red->enabled());

    EXPECT_TRUE(gyro->SetGyro());
    EXPECT_TRUE(bar->isActive);
    EXPECT_TRUE(bar->enabled() && bar->red->enabled() && bar->blue->enabled());
    EXPECT_TRUE(siren->isPlaying());
    EXPECT_EQ(siren->volume(), Siren::volume);
    EXPECT_EQ(siren->spatialBlend(), 0.0f);

    EXPECT_FALSE(gyro->SetGyro());
    EXPECT_FALSE(bar->isActive || bar->enabled() || bar->white->enabled());
    EXPECT_FALSE(siren->isPlaying());

    gyro->SetForceGyro(true);
    // Lets the siren play on for a while, so that a restart shows as a smaller playback time.
    runtime.RunFrames(30);
    const float played = siren->time();
    gyro->SetForceGyro(true);
    EXPECT_TRUE(gyro->isActive);
    EXPECT_LT(siren->time(), played) << "forcing on again starts the siren afresh";
    gyro->SetForceGyro(false);
    EXPECT_FALSE(siren->isPlaying() || bar->isActive);
}

TEST_F(GyroTest, OneBarAndNoSiren) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    GyroManage* gyro = car->AddComponent<GyroManage>();
    // Only the first bar is assigned, with no siren; switching must still work and log no
    // problems.
    gyro->gyro1 = LightBar(car, "Bar");
    runtime.Frame();
    EXPECT_TRUE(gyro->SetGyro());
    EXPECT_TRUE(gyro->gyro1->isActive);
    gyro->SetForceGyro(false);
    EXPECT_FALSE(gyro->gyro1->isActive);
    gyro->SetForceGyro(true);
    EXPECT_TRUE(gyro->gyro1->isActive);
    EXPECT_EQ(log.problems(), 0);
}

TEST_F(GyroTest, FlaresPulseOutOfPhaseWithinRange) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    Gyrophare* bar = LightBar(car, "Bar");
    bar->SetActive(true);
    // The extremes start the wrong way round, so the first reading replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 300; ++frame) {
        runtime.Frame();
        for (const engine::LensFlare* flare : {bar->red.get(), bar->white.get(), bar->blue.get()}) {
            lowest = std::min(lowest, flare->brightness());
            highest = std::max(highest, flare->brightness());
        }
        // Red and blue are half a cycle apart: together they always make the peak.
        EXPECT_NEAR(bar->red->brightness() + bar->blue->brightness(), bar->MaxBright, 1e-4f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, bar->MaxBright);
    // The sum check alone would also pass with red and blue both resting at half brightness; this
    // one demands real movement.
    EXPECT_GT(highest - lowest, 0.9f * bar->MaxBright) << "the flares swing over the whole range";
}

}  // namespace
