/*
 * Checks the chase camera: its opening swing from the side, the view offset, the heading, the pull
 * towards the car at walls, and the freeze after a lost mission. The fixture creates a car and a
 * camera and runs one short frame so that Start has set the opening values. Most tests then call
 * ChaseStep directly, one physics step at a time, which makes speeds and distances countable in
 * steps. Tests that are not about the opening swing first put the view straight behind the car, as
 * its leftover rotation would disturb their numbers.
 */
#include <cmath>

#include "HudFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "hud/CameraMove.h"

using engine::Vector3;

namespace {

constexpr float step = 0.02f;  // s, the physics step

}  // namespace

class CameraMoveTest : public HudTest {
protected:
    CameraMoveTest() {
        car = Car({0.0f, 0.0f, 0.0f});
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>();
        cam = cameraObject->AddComponent<CameraMove>();
        runtime.Frame(step / 2.0f);  // Start, before any physics step
    }

    // The camera straight behind the car, as after the view has swung back.
    void LookStraightBehind() {
        // The offset and its flag are cleared together, so that no return swing is left to run in
        // the following steps.
        cam->rotateView = Vector3::zero();
        cam->isRotation = false;
    }
    float CameraDistance() const {
        return Vector3::Distance(cam->transform()->position(), cam->targetPosition);
    }
    // The box is 20 m wide and high and centred at height 3, so the camera's line cannot pass
    // around it. It is 0.5 m thick: a wall at z = -4 has its near face at -3.75.
    engine::GameObject* Wall(float z, int layer) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(layer);
        wall->transform()->SetPosition({0.0f, 3.0f, z});
        wall->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 20.0f, 0.5f});
        return wall;
    }

    engine::GameObject* car = nullptr;
    CameraMove* cam = nullptr;
};

TEST_F(CameraMoveTest, StartsBesideTheCarAndSwingsBehindIt) {
    EXPECT_FLOAT_EQ(cam->GetComponent<engine::Camera>()->nearClipPlane(), 0.65f);
    EXPECT_EQ(cam->rotateView, Vector3(0.0f, -110.0f, 0.0f));
    // The camera sits 9 m along a line that rises sin 19° for each unit back, starting 3 m up.
    // With sin 19° about 0.326, that is 3 + 9 * 0.326 / 1.052, or about 5.79 m.
    EXPECT_NEAR(
        cam->currentHeight,
        3.0f + 9.0f * std::sin(19.0f * engine::Mathf::Deg2Rad) /
                   std::sqrt(1.0f + std::pow(std::sin(19.0f * engine::Mathf::Deg2Rad), 2.0f)),
        1e-3f);
    float previous = std::fabs(cam->rotateView.y);
    for (int i = 0; i < 25; ++i) {
        cam->ChaseStep(step);
        const float now = std::fabs(cam->rotateView.y);
        // At 0.02 s a step, 80 degrees per second allows 1.6 degrees; the rest is rounding slack.
        EXPECT_LE(previous - now, 80.0f * step + 1e-3f) << "at most 80 degrees per second";
        previous = now;
    }
    // The bound of 500 steps, 10 s of driving, makes a swing that never ends fail the test instead
    // of hanging it.
    for (int i = 0; i < 500 && cam->isRotation; ++i) cam->ChaseStep(step);
    EXPECT_FALSE(cam->isRotation);
    EXPECT_EQ(cam->rotateView, Vector3::zero());
    EXPECT_LT(cam->transform()->position().z, -8.0f) << "behind a car that faces +z";
}

TEST_F(CameraMoveTest, ViewOffsetIsKeptWhileHeldAndSnapsToZeroWhenTiny) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 add;
        Vector3 expected;
    };
    // Only the first sum reaches the pitch limit: -40 becomes -22, while -15 and 35 pass
    // unchanged.
    const Case cases[] = {
        {"pitch below the lowest is raised", {0, 0, 0}, {-40, 0, 0}, {-22, 0, 0}},
        {"offsets add up", {-10, 30, 0}, {-5, 20, 0}, {-15, 50, 0}},
        {"looking down is free", {0, 0, 0}, {35, 0, 0}, {35, 0, 0}},
    };
    for (const Case& c : cases) {
        cam->rotateView = c.start;
        cam->isRotation = false;
        cam->setRotate(c.add);
        EXPECT_EQ(cam->rotateView, c.expected) << c.name;
        EXPECT_TRUE(cam->isRotation) << c.name;
    }

    cam->isRetourAngleNormal = false;  // the player holds the view
    // The offset is still the 35 degrees left by the last case, and a full second of steps must
    // not wear it down.
    for (int i = 0; i < 50; ++i) cam->ChaseStep(step);
    EXPECT_EQ(cam->rotateView, Vector3(35, 0, 0));

    cam->isRetourAngleNormal = true;
    cam->rotateView = Vector3(0.09f, 0.09f, 0.09f);
    cam->ChaseStep(step);
    EXPECT_EQ(cam->rotateView, Vector3::zero());
    EXPECT_FALSE(cam->isRotation);
}

TEST_F(CameraMoveTest, HeadingClosesThirteenPercentOfAQuarterTurnPerStep) {
    LookStraightBehind();
    // This step settles the heading first, so the quarter turn is measured from a known angle. The
    // next step should close 0.13 * 90 = 11.7 degrees of it.
    cam->ChaseStep(step);
    const float before = cam->currentRotationAngle;
    car->transform()->SetRotation(engine::Quaternion::Euler(0.0f, before + 90.0f, 0.0f));
    cam->ChaseStep(step);
    EXPECT_NEAR(cam->currentRotationAngle - before, 0.13f * 90.0f, 1e-3f);

    cam->DynamicCam = false;
    cam->ChaseStep(step);
    // DeltaAngle compares the headings around the circle, so a value that has wrapped by 360
    // degrees still counts as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(cam->currentRotationAngle, before + 90.0f), 0.0f, 1e-3f);
}

TEST_F(CameraMoveTest, WallPullsTheCameraInAtOnceAndItEasesOutAfterwards) {
    LookStraightBehind();
    for (int i = 0; i < 20; ++i) cam->ChaseStep(step);
    ASSERT_NEAR(CameraDistance(), 9.0f, 0.05f);

    engine::GameObject* wall = Wall(-4.0f, 9);
    cam->ChaseStep(step);
    EXPECT_LT(CameraDistance(), 4.5f) << "snapped in before the wall in one step";
    EXPECT_FLOAT_EQ(cam->currentDistance, cam->hit.distance);
    EXPECT_LT(cam->transform()->position().z, 0.0f);
    EXPECT_GT(cam->transform()->position().z, -4.0f);

    wall->SetActive(false);  // the car has passed it
    const float pulledIn = cam->currentDistance;
    cam->ChaseStep(step);
    // Easing out at 2.5 m/s gives 0.05 m per step, in contrast to the single step that pulled the
    // camera in.
    EXPECT_NEAR(cam->currentDistance - pulledIn, 2.5f * step, 1e-4f);
    int steps = 1;
    while (cam->currentDistance < 9.0f && steps < 1000) {
        cam->ChaseStep(step);
        ++steps;
    }
    // Two steps of tolerance cover the count being a whole number and the last step being cut
    // short at 9 m.
    EXPECT_NEAR(steps * step, (9.0f - pulledIn) / 2.5f, 2.0f * step) << "eases out at 2.5 m/s";
    EXPECT_FLOAT_EQ(cam->currentDistance, 9.0f);
    EXPECT_NEAR(CameraDistance(), 9.0f, 0.05f);
}

TEST_F(CameraMoveTest, OnlyObstacleLayersAndSolidsBlockTheView) {
    LookStraightBehind();
    for (int i = 0; i < 20; ++i) cam->ChaseStep(step);
    struct Case {
        const char* name;
        int layer;
        bool trigger;
        bool blocks;
    };
    for (const Case& c :
         {Case{"scenery layer 14", 14, false, true}, Case{"large layer 15", 15, false, true},
          Case{"default layer", 0, false, false}, Case{"player layer", 8, false, false},
          Case{"trigger volume", 9, true, false}}) {
        engine::GameObject* wall = Wall(-4.0f, c.layer);
        wall->GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
        // The distance is put back for each case. It recovers only 0.05 m per step, so a pull from
        // an earlier wall would make a case that does not block look blocked.
        cam->currentDistance = 9.0f;
        cam->ChaseStep(step);
        EXPECT_EQ(cam->currentDistance < 5.0f, c.blocks) << c.name;
        // The wall must be gone before the next case, or the next step could still hit it.
        engine::Object::DestroyImmediate(wall);
    }
}

TEST_F(CameraMoveTest, FrozenWhileTheMissionIsLost) {
    LookStraightBehind();
    Config::Step = Config::stepFinFailed;
    const Vector3 before = cam->transform()->position();
    // The car jumps about 42 m away, so a camera that still followed it would clearly move. The
    // same jump is what sets it moving once the step changes.
    car->transform()->SetPosition({30.0f, 0.0f, 30.0f});
    runtime.RunFrames(10);
    EXPECT_EQ(cam->transform()->position(), before);
    Config::Step = Config::stepInGameButNotReady;
    runtime.RunFrames(10);
    EXPECT_NE(cam->transform()->position(), before);
}
