/*
 * Starts the game and checks what a new player meets in the city: where the car stands, which
 * controls are up, how the chase camera sits, that the gas moves the car and that a star pays.
 * Expected places come from the same generator and spawn functions the game has. Positions are
 * compared within tolerances, because physics and camera run on between the boot and the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "hud/CameraMove.h"
#include "missions/ManageMission.h"
#include "scenes/FreeFlightScene.h"
#include "tests/support/GameSession.h"
#include "vehicle/ControllerManager.h"
#include "world/CityGenerator.h"

using engine::GameObject;
using engine::Vector3;

// A first start of the game on a 1280 x 720 phone, headless, with the trace of the run.
class FreeFlightTest : public ::testing::Test, protected GameSession {
protected:
    FreeFlightTest() : GameSession(3) {}
    static GameObject* Car() { return GameObject::Find("Player"); }
};

TEST_F(FreeFlightTest, GameBootsIntoTheCityWithTheCarOnTheNearestSpawnSpot) {
    Boot(2.0);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);

    const auto steps = TraceLines("step");
    ASSERT_FALSE(steps.empty());
    // The last step line is taken, since this is the state the boot has to settle in: free driving
    // with no mission.
    EXPECT_NE(steps.back().find("\"step\":5,\"missionStep\":0"), std::string::npos) << steps.back();

    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    const std::vector<SpawnPose> spots =
        FreeFlightScene::SpawnSpots(city::CityGenerator::FreeFlight());
    // A first run has no saved position, so the defaults of the two stored coordinates stand in
    // for it, with the height set to zero.
    const SpawnPose& nearest = spots[ManageMission::NearestSpawnSpot(
        spots, {PrefKeys::lastposX.defaultValue(), 0.0f, PrefKeys::lastposZ.defaultValue()})];
    EXPECT_LT(Utils::DistanceFast(car->transform()->position(), nearest.position), 1.0f)
        << "placed at the spawn spot nearest the first-run position, and resting there";

    // The pointer is tested first, so a missing control layer fails the check instead of being
    // dereferenced.
    EXPECT_TRUE(Config::AllControl && Config::AllControl->activeInHierarchy());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_TRUE(GameObject::Find("LeftPad")->activeInHierarchy());
    EXPECT_FALSE(GameObject::Find("SteerPad")->activeSelf()) << "button steering by default";
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(FreeFlightTest, ChaseCameraSitsBehindAndAboveTheCarOnceTheViewHasSwungBack) {
    // Four seconds longer than the other boots here, because the camera first has to finish its
    // swing.
    Boot(6.0);
    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    auto* cam = GameObject::Find("Main Camera")->GetComponent<CameraMove>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->isRotation) << "the start view has swung back behind the car";
    // Points from the car to the camera, so a negative dot product with the car's forward means
    // behind it. A camera 6 behind and 4 above gives -6, a height of 4 and a length of about 7.2,
    // which meets all three limits.
    const Vector3 toCamera = cam->transform()->position() - car->transform()->position();
    EXPECT_LT(Vector3::Dot(toCamera, car->transform()->forward()), -4.0f);
    EXPECT_GT(toCamera.y, 3.0f);
    EXPECT_LT(toCamera.magnitude(), 13.0f);
}

TEST_F(FreeFlightTest, HoldingGasDrivesTheCarAndTheCameraFollows) {
    Boot(2.0);
    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform()->position();
    // Stays pressed until the matching call below; the controller holds the state between the
    // frames.
    ControllerManager::Instance()->GasButtonDown();
    runtime.RunFor(3.0);
    ControllerManager::Instance()->GasButtonUp();
    const Vector3 driven = car->transform()->position() - start;
    // Height is left out, so a car that dropped or bounced does not count as driven. Moving 9
    // along x and 12 along z gives 15 and passes.
    EXPECT_GT(Vector3(driven.x, 0.0f, driven.z).magnitude(), 10.0f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "free driving stays in Step 5";
    auto* cam = GameObject::Find("Main Camera")->GetComponent<CameraMove>();
    // One unit looser than the limit in the standing test, as the camera trails a moving car.
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), car->transform()->position()), 14.0f);
}

TEST_F(FreeFlightTest, DrivingOntoAStarOfTheCityPaysItsBonus) {
    Boot(2.0);
    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    const city::Star& star = city::CityGenerator::FreeFlight().stars.front();
    // Puts the car on the star directly; the half second that follows gives the game frames in
    // which to notice the contact.
    car->transform()->SetPosition(star.position);
    runtime.RunFor(0.5);
    // An exact total, so a bonus paid again while the car stays on the star would fail here.
    EXPECT_EQ(Config::COINS, 10000);
    // The star is remembered under its own id, apart from the count of stars found.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("star-" + std::to_string(star.id)), 1);
    EXPECT_EQ(PrefKeys::findstars.Get(), 1);
    EXPECT_FALSE(GameObject::Find("Star" + std::to_string(star.id))->activeSelf());
    EXPECT_NE(GameObject::Find("FindBonusUi"), nullptr) << "the bonus panel tells the player";
}
