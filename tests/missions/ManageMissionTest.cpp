/*
 * Checks where the mission manager puts the player car and which state it leaves the game in, from
 * the first activation through later respawns and launched missions. BuildCity assembles a small
 * scene whose manager places the car on the first frame; tests then change Config's static state
 * or call SpawnCar directly and read back the car, the camera and the steps. The spot search is a
 * static function and is tested without a scene.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "hud/CameraMove.h"
#include "hud/StarsMain.h"
#include "hud/StarsOne.h"
#include "missions/ManageMission.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Every spot stands at height 41, which is where the heights expected of the car and the camera
// below come from.
SpawnPose Spot(float x, float z, float yaw = 0.0f) {
    return {{x, 41.0f, z}, engine::Quaternion::Euler(0.0f, yaw, 0.0f)};
}

}  // namespace

TEST(ManageMissionSpotTest, NearestSpotByGroundDistanceWithTiesToTheEarlierOne) {
    struct Case {
        const char* name;
        std::vector<SpawnPose> spots;
        Vector3 car;
        int expected;
    };
    // Ground distance here is the sum of both axis distances: (-60, -60) counts as 120 m, not the
    // 85 m of a straight line, so it ties with (0, 120) and the earlier index wins. Likewise 5000
    // + 4999 = 9999 is just under the limit of 10000. When no spot is under it, index 0 is the
    // answer, even though the second spot in that row is nearer.
    const Case cases[] = {
        {"300, 120 and 120 m away", {Spot(300, 0), Spot(0, 120), Spot(-60, -60)}, {0, 0, 0}, 1},
        {"height does not count", {Spot(50, 0), Spot(0, 40)}, {0, 500, 0}, 1},
        {"every spot 10000 m or more away", {Spot(20000, 0), Spot(0, 10000)}, {0, 0, 0}, 0},
        {"one spot just inside the limit", {Spot(20000, 0), Spot(5000, 4999)}, {0, 0, 0}, 1},
        {"a single spot", {Spot(-319, -985)}, {400, 0, 400}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManageMission::NearestSpawnSpot(c.spots, c.car), c.expected) << c.name;
    }
}

class ManageMissionTest : public HudTest {
protected:
    // The pieces of the city the first placement touches, woken together as a scene is.
    void BuildCity(const Vector3& carAt) {
        // Keeps the objects from waking one by one, so the spots assigned at the very end are
        // already there when the manager first activates.
        engine::ConstructionScope scope;
        car = Car(carAt, 30.0f);
        body = car->AddComponent<engine::Rigidbody>();
        // Without gravity the car's height stays exactly as placed, which the exact position
        // comparisons rely on.
        body->SetUseGravity(false);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->AddComponent<engine::Camera>();
        cam = camera->AddComponent<CameraMove>();
        controls = GameObject::Create("GuiControl");
        Config::AllControl = controls;
        controls->SetActive(false);  // the car hid the controls on its start
        GameObject* stars = GameObject::Create("MainStars");
        GameObject* star = GameObject::Create("Star1", stars->transform());
        star->AddComponent<StarsOne>()->ID = 1;
        stars->AddComponent<StarsMain>();
        // Starts switched off, so finding it on later shows that free driving turned it on.
        star->SetActive(false);
        manager = GameObject::Create("Missions")->AddComponent<ManageMission>();
        // The same three spots as in the first row of the table above: from the origin the choice
        // is index 1, at (0, 120) with a yaw of 180.
        manager->allSpawnSpot = {Spot(300, 0, 90), Spot(0, 120, 180), Spot(-60, -60, 270)};
    }

    GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    CameraMove* cam = nullptr;
    GameObject* controls = nullptr;
    ManageMission* manager = nullptr;
};

TEST_F(ManageMissionTest, FirstActivationPlacesTheCarAtTheNearestSpotAndStartsFreeDriving) {
    const std::string tracePath = ::testing::TempDir() + "missions-first-placement-" + std::to_string(::getpid()) + ".jsonl";
    // Opened before the city is built so that steps traced during activation would be counted too.
    // The process id in the name keeps test processes running side by side out of each other's
    // file.
    engine::Trace::Open(tracePath);
    BuildCity({0, 41, 0});
    EXPECT_EQ(Config::myMissionManager.get(), manager);
    // No frame has run yet: activation alone registers the manager and sets the rotation step, and
    // the placement waits for the first frame.
    EXPECT_EQ(Config::Step, Config::stepRotation);
    // Gives the car some speed, so that the zero velocity expected afterwards can only come from
    // the placement.
    body->SetVelocity({5, 0, 5});
    runtime.Frame();
    // The trace is closed before it is read back, so that no line is still waiting to be written.
    engine::Trace::Close();

    EXPECT_EQ(car->transform()->position(), Vector3(0, 41, 120));
    EXPECT_NEAR(car->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999.0f);
    EXPECT_EQ(GameObject::Find("Star1")->activeSelf(), true)
        << "the stars come out for free driving";
    EXPECT_EQ(body->velocity(), Vector3::zero());

    std::ifstream trace(tracePath);
    std::vector<std::string> steps;
    for (std::string line; std::getline(trace, line);) {
        if (line.find("\"event\":\"step\"") != std::string::npos) steps.push_back(line);
    }
    // Exactly one step line is allowed for the whole start, and it must carry the free-driving
    // step together with the mission step reset to 0.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NE(steps[0].find("\"step\":5,\"missionStep\":0"), std::string::npos) << steps[0];
}

TEST_F(ManageMissionTest, CameraHeightFollowsThePlacedCar) {
    BuildCity({0, 41, 0});
    runtime.Frame();
    // The camera's own start may run first; a placement afterwards always lifts it.
    manager->SpawnCar(nullptr, false);
    // The camera sits 10 m above the placed car: 41 + 10 = 51 here, and 60 + 10 = 70 for the last
    // position further down.
    EXPECT_FLOAT_EQ(cam->currentHeight, 51.0f);

    const SpawnPose start = Spot(500, 500);
    // A pose passed in takes precedence over the search: (300, 0) and the other spots are all
    // nearer to the car than (500, 500).
    manager->SpawnCar(&start, false);
    EXPECT_EQ(car->transform()->position(), start.position);

    manager->lastPos = {7, 60, 7};
    manager->lastRot = engine::Quaternion::Euler(0, 45, 0);
    // Puts the game into the loading state so that the return to free driving is seen to come from
    // SpawnCar itself.
    Config::Step = Config::stepLoadingMission;
    Config::MissionStep = Config::mstepLoading;
    // With true as the second argument and no pose, the car goes back to lastPos and not to the
    // nearest spot.
    manager->SpawnCar(nullptr, true);
    EXPECT_EQ(car->transform()->position(), Vector3(7, 60, 7));
    EXPECT_FLOAT_EQ(cam->currentHeight, 70.0f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
}

TEST_F(ManageMissionTest, TestSetupKeepsTheCarWhereItIsAndACityWithoutSpotsToo) {
    {
        engine::ConstructionScope scope;
        car = Car({5, 41, 5});
        manager = GameObject::Create("Missions")->AddComponent<ManageMission>();
        manager->DontSpawnCarPos = true;
    }
    runtime.Frame();
    EXPECT_EQ(car->transform()->position(), Vector3(5, 41, 5));
    // With placement switched off, the frame leaves the game in the rotation step set on
    // activation.
    EXPECT_EQ(Config::Step, Config::stepRotation);

    manager->SpawnCar(nullptr, false);
    EXPECT_EQ(car->transform()->position(), Vector3(5, 41, 5));
    // A count of one also shows that the skipped placement logged nothing; the line comes from the
    // direct call, which finds the spot list empty.
    EXPECT_EQ(log.Count("no spawn spot"), 1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "free driving starts all the same";
}

TEST_F(ManageMissionTest, LaunchedMissionHoldsStepOneEveryFrame) {
    BuildCity({0, 41, 0});
    runtime.Frame();
    ManageMission::Current_task_Begin = true;
    // Writes a step that does not fit a launched mission, and one frame must correct it. The
    // second half repeats this with the flag off, where the written step has to survive the frame.
    Config::Step = Config::stepInGameButNotReady;
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    ManageMission::Current_task_Begin = false;
    Config::Step = Config::stepInGameButNotReady;
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(ManageMissionTest, RewardButtonsFollowTheMissionObjectsOfTheirKind) {
    BuildCity({0, 41, 0});
    manager->GetTimeButton = GameObject::Create("GetTime");
    manager->GetTimeButton2 = GameObject::Create("GetTime2");
    manager->GetTimeButton3 = GameObject::Create("GetTime3");
    struct Case {
        const char* mission;  // object in the scene, or none
        bool arrest, drive, speed;
    };
    for (const Case& c :
         {Case{nullptr, false, false, false}, Case{"M5-prefab", true, false, false},
          Case{"M3-prefab", false, false, true}, Case{"M1-prefab", false, true, false},
          Case{"M9-prefab", false, true, false}, Case{"M8-prefab", false, false, false}}) {
        GameObject* mission = c.mission ? GameObject::Create(c.mission) : nullptr;
        manager->UpdateButton();
        manager->UpdateButton2();
        manager->UpdateButton3();
        const std::string what = c.mission ? c.mission : "no mission";
        EXPECT_EQ(manager->GetTimeButton->activeSelf(), c.arrest) << what;
        EXPECT_EQ(manager->GetTimeButton2->activeSelf(), c.drive) << what;
        EXPECT_EQ(manager->GetTimeButton3->activeSelf(), c.speed) << what;
        // Destroyed at once, because no frame runs in this loop and a leftover object would still
        // be in the scene for the next row.
        if (mission) engine::Object::DestroyImmediate(mission);
    }
}
