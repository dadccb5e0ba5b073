/*
 * Checks the knight, his sword and the on-screen controls against the real scene, advanced frame
 * by frame. A fixture test begins with Enter for the menu view or Play for a running stage, then
 * presses latches or writes fields directly, runs frames and reads the state back from the same
 * live objects. The latches on ControlUI are shared by buttons and keys, and the motor and the
 * walk follow from them. The dragon's greeting is tested as a plain lookup without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "minigame/BlackSmith.h"
#include "minigame/CheckPointItem.h"
#include "minigame/ControlUI.h"
#include "minigame/DragonTrigger.h"
#include "engine/ui/Text.h"
#include "minigame/SoundMgr.h"
#include "tests/minigame/MiniGameFixture.h"

namespace {

// Dereferences the live controller, so it may be called only once Enter or Play has succeeded.
ControlUI& Controls() {
    return *PlayerController::Instance->control;
}

}  // namespace

TEST_F(MiniGameTest, SwordMotorFollowsTheTwoSwordButtons) {
    Play();
    // A failed ASSERT inside Play leaves only Play, so the test must stop by itself before it
    // touches managers that may be null.
    if (HasFatalFailure()) return;
    struct Case {
        bool left;
        bool right;
        float speed;  // clockwise positive, as the buttons say
    };
    // Both buttons held cancel out, -500 + 500 = 0, and must look the same as none held. Each row
    // writes both latches, so nothing carries over from the row before.
    const Case cases[] = {{false, false, 0}, {true, false, -500}, {false, true, 500}, {true, true, 0}};
    const engine::HingeJoint2D& joint = *sword().sword_Joint;
    for (const Case& c : cases) {
        Controls().SwordLeft_Pressed(c.left);
        Controls().SwordRight_Pressed(c.right);
        runtime.Frame();
        EXPECT_FLOAT_EQ(sword().motorSpeed(), c.speed) << c.left << c.right;
        EXPECT_EQ(joint.useMotor(), c.speed != 0.0f) << "0 switches the motor off";
        // With the motor off, its speed and torque have no effect, so they are compared only for
        // the rows that turn the sword.
        if (c.speed != 0.0f) {
            EXPECT_FLOAT_EQ(joint.motor().motorSpeed, -c.speed) << "the hinge turns anticlockwise";
            EXPECT_FLOAT_EQ(joint.motor().maxMotorTorque, 250.0f);
        }
    }
}

TEST_F(MiniGameTest, TheClockwiseButtonTurnsTheSwordClockwise) {
    Play();
    if (HasFatalFailure()) return;
    // Held up out of the way of the ground, so nothing stops it turning.
    player().player->transform()->SetPosition({8.0f, 6.0f, 0.0f});
    // A kinematic body ignores gravity and contact forces, so the knight stays at height 6 and the
    // swinging sword cannot push him away.
    player().player->rigidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The knight was moved by hand, so the sword has to be brought to him before the motor is
    // tried; the 0.2 s lets it settle.
    sword().FollowKnight();
    runtime.RunFor(0.2);
    Controls().SwordRight_Pressed(true);
    runtime.RunFor(0.1);
    // Clockwise is negative in 2D physics, in degrees per second. A bound of -100 proves the
    // direction and a real turn without asking for the full 500 after only 0.1 s.
    EXPECT_LT(sword().GetComponent<engine::Rigidbody2D>()->angularVelocity(), -100.0f);
}

// Pointer down on a hold button presses it; lifting the pointer lets go even after it slid off
// the button.
TEST_F(MiniGameTest, AHeldButtonLetsGoWhereverThePointerLifts) {
    Play();
    if (HasFatalFailure()) return;
    const engine::Vector2 on = CentreOf("SwordRight");
    // The id 3 ties begin, move and end to one finger, and the button must follow that finger even
    // when it is no longer above it.
    engine::Input::InjectTouchBegin(3, on);
    runtime.Frame();
    runtime.Frame();
    EXPECT_TRUE(Controls().SwordRight);
    engine::Input::InjectTouchMove(3, {on.x - 400.0f, on.y + 300.0f});
    runtime.Frame();
    engine::Input::InjectTouchEnd(3, {on.x - 400.0f, on.y + 300.0f});
    runtime.Frame();
    runtime.Frame();
    EXPECT_FALSE(Controls().SwordRight);
}

TEST_F(MiniGameTest, KeysADWalkOnlyWhileAStageIsPlayed) {
    Enter();
    if (HasFatalFailure()) return;
    engine::Input::InjectKeyDown(engine::KeyCode::D);
    runtime.Frame();
    runtime.Frame();
    EXPECT_FALSE(Controls().MoveRight) << "the menu view takes no keys";
    // D is released before Start, so a key still held from the menu cannot colour the second half
    // of the test.
    engine::Input::InjectKeyUp(engine::KeyCode::D);
    Click("Start");
    runtime.RunFor(1.0);
    engine::Input::InjectKeyDown(engine::KeyCode::A);
    runtime.Frame();
    runtime.Frame();
    EXPECT_TRUE(Controls().MoveLeft);
    engine::Input::InjectKeyUp(engine::KeyCode::A);
    runtime.Frame();
    runtime.Frame();
    EXPECT_FALSE(Controls().MoveLeft);
}

TEST_F(MiniGameTest, TheKnightWalksOnlyAliveAndWithAFoothold) {
    Play();
    if (HasFatalFailure()) return;
    PlayerActor& knight = *player().player;
    struct Case {
        bool alive;
        bool grounded;
        bool touching;
        bool walks;
    };
    // The rule is alive and (grounded or touching). The rows give one foothold at a time, then
    // none, then both with a dead knight, so dropping any part of the rule fails a row.
    const Case cases[] = {{true, true, false, true},   {true, false, true, true},
                          {true, false, false, false}, {false, true, true, false}};
    for (const Case& c : cases) {
        // A refused Move leaves the velocity alone, so the 10 left by the previous row's walk to
        // the right would otherwise be read as this row's result.
        knight.rigidBody->SetVelocity({0.0f, 0.0f});
        knight.isAlive = c.alive;
        knight.isGrounded = c.grounded;
        sword().isHit = c.touching;
        knight.Move(-1.0f);
        EXPECT_FLOAT_EQ(knight.rigidBody->velocity().x, c.walks ? -10.0f : 0.0f)
            << c.alive << c.grounded << c.touching;
        EXPECT_EQ(knight.renderer->flipX(), c.walks);
        if (c.walks) {
            // "Air" is the opposite of grounded: it is set when he moves with only the sword
            // touching something, and cleared again on the ground.
            EXPECT_EQ(knight.animator->GetBool("Air"), !c.grounded);
        }
        // Walking right turns the picture back, which also gives the next row an unflipped start.
        if (c.walks) knight.Move(1.0f);
        EXPECT_FALSE(knight.renderer->flipX());
    }
}

TEST_F(MiniGameTest, TheSwordGrowsAStepAStageUpToItsLastPicture) {
    Enter();
    if (HasFatalFailure()) return;
    struct Step {
        int length;
        float scale;
        float spriteY;
    };
    // The scale is 1 + 1.1 x (length - 1), so length 3 gives 3.2. From length 2 on the picture
    // sits at 0.5 + 0.25 x (length - 1), so length 3 gives 1.0. The repeated last row is a Grow at
    // full length, which must change nothing.
    const Step steps[] = {{1, 1.0f, 0.0f}, {2, 2.1f, 0.75f}, {3, 3.2f, 1.0f}, {4, 4.3f, 1.25f},
                          {5, 5.4f, 1.5f}, {5, 5.4f, 1.5f}};
    sword().Reset(true);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) sword().Grow();
        const Step& s = steps[i];
        EXPECT_EQ(sword().length, s.length);
        EXPECT_NEAR(sword().sword_Collider->localScale().y, s.scale, 1e-5f);
        EXPECT_NEAR(sword().sword_Renderer->transform()->localPosition().y, s.spriteY, 1e-5f);
        EXPECT_EQ(sword().sword_Renderer->sprite(), sword().sword_Sprites[s.length - 1]);
        const engine::Vector2 centre = sword().GetComponent<engine::Rigidbody2D>()->centerOfMass();
        EXPECT_NEAR(centre.y, 0.6f * s.scale, 1e-4f) << "half way to the tip";
        EXPECT_NEAR(sword().Mass(), 0.5f + 0.25f * (s.length - 1), 1e-6f);
    }
    EXPECT_NE(BlackSmith::Instance->text_Dialog->text().find("剑"), std::string::npos);
}

// The mass follows the length: back to the menu again and again leaves it as it was.
TEST_F(MiniGameTest, TheSwordsMassFollowsItsLength) {
    Enter();
    if (HasFatalFailure()) return;
    auto* body = sword().GetComponent<engine::Rigidbody2D>();
    // At length 1 the mass is 0.5 however often Reset runs; a mass that was added to on each call
    // would have drifted after four.
    for (int i = 0; i < 4; ++i) sword().Reset(false);
    EXPECT_FLOAT_EQ(body->mass(), 0.5f);
    sword().Grow();
    // Reset(false) keeps the length that was grown, so length 2 gives 0.5 + 0.25 = 0.75.
    // Reset(true) is the call that goes back to length 1.
    sword().Reset(false);
    EXPECT_FLOAT_EQ(body->mass(), 0.75f);
}

TEST_F(MiniGameTest, ASwordWithoutPicturesStaysAtLengthOne) {
    Enter();
    if (HasFatalFailure()) return;
    sword().sword_Sprites.clear();
    // Reset runs after the list is emptied, so it has to cope with no picture for length 1, just
    // as Grow has to refuse a second step.
    sword().Reset(true);
    sword().Grow();
    EXPECT_EQ(sword().length, 1);
    EXPECT_NEAR(sword().sword_Collider->localScale().y, 1.0f, 1e-6f);
}

TEST(DragonTriggerTest, TheDragonsGreetingFollowsTheSwordLength) {
    const std::optional<std::string> lines[] = {std::nullopt,      "minigame.dragon.try",
                                                "minigame.dragon.again", "minigame.dragon.again",
                                                "minigame.dragon.again", "minigame.dragon.last",
                                                std::nullopt};
    // The length is also the index into the table. 0 and 6 lie one past either end of the sword's
    // range and must give no line at all.
    for (int length = 0; length <= 6; ++length)
        EXPECT_EQ(DragonTrigger::LineFor(length), lines[length]) << length;
}

TEST_F(MiniGameTest, TwoHitsWithinTheHoldTimeMakeOneSound) {
    Enter();
    if (HasFatalFailure()) return;
    // The counts are compared with this starting value, so sounds made while the scene came up do
    // not matter.
    const int before = SoundMgr::Instance->oneShotCount(SoundMgr::Clips::SWORD_HIT);
    sword().OnCollisionEnter2D({});
    runtime.RunFor(0.1);
    sword().OnCollisionEnter2D({});
    EXPECT_EQ(SoundMgr::Instance->oneShotCount(SoundMgr::Clips::SWORD_HIT), before + 1);
    EXPECT_TRUE(sword().isHit);
    EXPECT_TRUE(sword().sword_Particle->activeSelf());
    // 0.4 s without a new hit outlasts the hold, so the sparks go out and the next hit may sound
    // again.
    runtime.RunFor(0.4);
    EXPECT_FALSE(sword().isHit);
    EXPECT_FALSE(sword().sword_Particle->activeSelf());
    sword().OnCollisionEnter2D({});
    EXPECT_EQ(SoundMgr::Instance->oneShotCount(SoundMgr::Clips::SWORD_HIT), before + 2);
}

// Controls switched off stop what they were doing: the motor and the walk, and every latch.
TEST_F(MiniGameTest, ControlsOffLetGoOfEverything) {
    Play();
    if (HasFatalFailure()) return;
    Controls().SwordRight_Pressed(true);
    Controls().MoveRight_Pressed(true);
    runtime.RunFor(0.2);
    // Without a motor that is really running here, the checks after the switch-off would pass for
    // nothing.
    ASSERT_TRUE(sword().sword_Joint->useMotor());
    player().SetUseControl(false);
    // Read without a frame in between: SetUseControl itself has to stop the motor and clear the
    // latches.
    EXPECT_FALSE(sword().sword_Joint->useMotor());
    EXPECT_FALSE(Controls().SwordRight || Controls().MoveRight);
    EXPECT_FALSE(engine::GameObject::Find("Controls")->activeSelf());
    player().SetUseControl(true);
    runtime.RunFor(0.2);
    EXPECT_FALSE(sword().sword_Joint->useMotor()) << "nothing held after the controls came back";
}

TEST_F(MiniGameTest, ReachingACheckpointLightsItAndMakesItTheOneToReturnTo) {
    Play();
    if (HasFatalFailure()) return;
    CheckPointItem* second = stages().checkPoints[1];
    // Stage 2 lays out the second piece, the one that belongs to checkpoint index 1.
    stages().Set_Stage(2);
    EXPECT_FALSE(second->particle->activeSelf());
    player().player->transform()->SetPosition(second->Position() + engine::Vector3(0, 0.5f, 0));
    runtime.RunFor(0.2);
    EXPECT_TRUE(second->particle->activeSelf());
    EXPECT_EQ(player().checkPoint_Curr.get(), second);
    EXPECT_NE(TraceLines("mgCheckpoint").back().find("\"index\":1"), std::string::npos);
}
