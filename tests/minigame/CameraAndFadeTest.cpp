/*
 * Tests a camera rig that eases after a target within bounds and can shake, and a screen fade with
 * callbacks. The camera tests share a small rig whose child camera takes the shake while the rig
 * itself does the following. The fade test records the simulated time at which callbacks run, so
 * it depends on the runtime being stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "minigame/CameraController.h"
#include "minigame/TransitionItem.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        engine::Random::InitState(5);
        target = GameObject::Create("Knight")->transform();
        GameObject* rig = GameObject::Create("Rig");
        camera = GameObject::Create("Camera", rig->transform())->transform();
        camera->SetLocalPosition({0.0f, 0.0f, -10.0f});
        controller = rig->AddComponent<CameraController>();
        controller->camera = camera;
        // Taken after the camera has been placed, so that the resting position includes the -10 in
        // z.
        controller->origin_Pos = camera->localPosition();
        controller->follow_Target = target;
        controller->minBounds = {0.0f, 0.0f, 0.0f};
        controller->maxBounds = {50.0f, 10.0f, 0.0f};
        // One frame lets the controller start before a test moves the target or shakes.
        runtime.Frame();
    }
    engine::Runtime runtime;
    engine::Transform* target = nullptr;
    engine::Transform* camera = nullptr;
    CameraController* controller = nullptr;
};

}  // namespace

TEST_F(CameraControllerTest, FollowsTheTargetEasedAndKeepsInsideItsBounds) {
    target->SetPosition({20.0f, 4.0f, 0.0f});
    runtime.Frame();
    const float x = controller->transform()->position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 20.0f) << "eased, not snapped";
    runtime.RunFor(5.0);
    EXPECT_NEAR(controller->transform()->position().x, 20.0f, 0.01f);
    EXPECT_NEAR(controller->transform()->position().y, 4.0f, 0.01f);
    // The target leaves the bounds on both axes: x stops at the upper bound 50, y at the lower
    // bound 0 plus its offset of -1.
    target->SetPosition({90.0f, -20.0f, 0.0f});
    runtime.RunFor(5.0);
    EXPECT_FLOAT_EQ(controller->transform()->position().x, 50.0f);
    EXPECT_FLOAT_EQ(controller->transform()->position().y, -1.0f) << "the lower bound's offset";
}

TEST_F(CameraControllerTest, DefaultBoundsPinTheRig) {
    // With bounds and offset at zero the allowed range is a single point, so a target at x = 20
    // cannot draw the rig away.
    controller->minBounds = controller->maxBounds = {};
    controller->minBounds_Offset = {};
    target->SetPosition({20.0f, 4.0f, 0.0f});
    runtime.RunFor(1.0);
    EXPECT_FLOAT_EQ(controller->transform()->position().x, 0.0f);
}

TEST_F(CameraControllerTest, ShakeMovesTheCameraAndItsLastOffsetStays) {
    controller->Shake(0.5f, 0.25f, false);
    // Shorter and weaker than the shake under way, so it changes neither value.
    controller->Shake(0.2f, 0.1f, false);
    EXPECT_FLOAT_EQ(controller->shake_Duration, 0.5f) << "the longer and stronger shake wins";
    EXPECT_FLOAT_EQ(controller->shake_Intensity, 0.25f);
    runtime.RunFor(0.25);
    const Vector3 during = camera->localPosition();
    EXPECT_GT(std::hypot(during.x, during.y), 0.0f);
    EXPECT_FLOAT_EQ(during.z, -10.0f);
    runtime.RunFor(2.0);
    // Compared with itself a second later and not with the origin, because the last offset is
    // kept.
    const Vector3 after = camera->localPosition();
    runtime.RunFor(1.0);
    EXPECT_EQ(camera->localPosition(), after) << "still once the shake is over";
    // With shaking switched off, a stronger request leaves the duration run out.
    controller->camera_Shake = false;
    controller->Shake(1.0f, 1.0f, true);
    EXPECT_LE(controller->shake_Duration, 0.0f);
}

TEST(TransitionItemTest, FadesToBlackAndBackOnTime) {
    engine::Runtime runtime;
    GameObject* canvas = GameObject::Create("Transition");
    auto* fade = canvas->AddComponent<TransitionItem>();
    fade->mask = GameObject::Create("Mask", canvas->transform())->AddComponent<engine::Image>();
    runtime.Frame();
    // Negative start values make a callback that did not run fail the time checks.
    double middle = -1.0, end = -1.0;
    const double start = engine::Time::timeAsDouble();
    fade->Show([&] { middle = engine::Time::timeAsDouble() - start; },
               [&] { end = engine::Time::timeAsDouble() - start; });
    EXPECT_TRUE(fade->running());
    EXPECT_TRUE(fade->mask->gameObject()->activeSelf());
    // 0.2 of the 0.35 s to black is about 0.57 of the way, inside the limits below.
    runtime.RunFor(0.2);
    EXPECT_GT(fade->mask->color().a, 0.4f);
    EXPECT_LT(fade->mask->color().a, 0.7f);
    runtime.RunFor(1.0);
    EXPECT_NEAR(middle, 0.35, 1e-3);
    // 0.35 s to black plus 0.55 s back; Hide alone takes the same 0.55 s.
    EXPECT_NEAR(end, 0.9, 1e-3);
    EXPECT_FALSE(fade->running());
    EXPECT_FALSE(fade->mask->gameObject()->activeSelf());

    double hidden = -1.0;
    const double hideStart = engine::Time::timeAsDouble();
    fade->Hide([&] { hidden = engine::Time::timeAsDouble() - hideStart; });
    EXPECT_FLOAT_EQ(fade->mask->color().a, 1.0f);
    runtime.RunFor(1.0);
    EXPECT_NEAR(hidden, 0.55, 1e-3);

    // A new fade replaces one under way, whose callbacks never run.
    bool replaced = false;
    fade->Show([&] { replaced = true; }, nullptr);
    // Well before the middle at 0.35 s, so the first callback is still pending when the second
    // fade takes over.
    runtime.RunFor(0.1);
    fade->Show(nullptr, nullptr);
    runtime.RunFor(1.0);
    EXPECT_FALSE(replaced);
}
