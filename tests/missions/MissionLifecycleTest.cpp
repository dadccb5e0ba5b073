/*
 * Checks what closing the win dialog does with the end pose a course may leave in Config: the car
 * is moved there, the camera is raised, and the pose is cleared. WinMission has to come before the
 * click that closes the dialog, and both act on the current call set beforehand.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "engine/render/Camera.h"
#include "hud/CameraMove.h"

using MissionType = Config::MissionType;

TEST_F(DispatchTest, ClosingTheWinOfACourseWithAnEndPosePutsTheCarThereUnderAHighCamera) {
    CameraMove* camera = nullptr;
    {
        engine::ConstructionScope scope;
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->AddComponent<engine::Camera>();
        camera = object->AddComponent<CameraMove>();
        Build({Call(21, MissionType::Checkpoint)}, {21});
    }
    runtime.Frame();
    Config::currentRMISSION = Call(21, MissionType::Checkpoint);
    struct Case {
        engine::Vector3 end;
        float yaw;
        engine::Vector3 expected;
    };
    const engine::Vector3 start = player->transform()->position();
    // A zero position stands for no end pose, so in the second row the car must stay at its start.
    for (const Case& c : {Case{{120, 44, -30}, 90, {120, 44, -30}}, Case{{}, 0, start}}) {
        // The first row leaves the car at the end pose, so it is put back before each turn.
        player->transform()->SetPositionAndRotation(start, engine::Quaternion::identity());
        Config::ForcePositionCopter = c.end;
        Config::ForceRotationCopter = engine::Quaternion::Euler(0, c.yaw, 0);
        manager->WinMission();
        manager->onClickWinEndMission();
        EXPECT_EQ(player->transform()->position(), c.expected);
        EXPECT_NEAR(player->transform()->eulerAngles().y, c.yaw, 1e-3f);
        if (c.end != engine::Vector3::zero()) {
            // Here the camera is 30 m above the car, 44 + 30 = 74.
            EXPECT_FLOAT_EQ(camera->currentHeight, 74.0f);
        }
        EXPECT_EQ(Config::ForcePositionCopter, engine::Vector3::zero()) << "used once";
        EXPECT_EQ(Config::ForceRotationCopter, engine::Quaternion::identity());
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    }
}
