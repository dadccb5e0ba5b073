/*
 * Tests small components that remove, hide, keep or fade objects by themselves. The timed tests
 * move the clock with RunFor to just before and just after the expected moment and look at the
 * object. Where an object may be destroyed it is watched through an engine::Ref, which tests false
 * once it is gone.
 */
#include <gtest/gtest.h>

#include "core/AutoDesactive.h"
#include "core/DestroyObject.h"
#include "core/DestroyTime.h"
#include "core/DontDestroy.h"
#include "core/FadeIn.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/core/CoreFixture.h"

namespace {

class SceneHelpersTest : public CoreTest {};

TEST_F(SceneHelpersTest, DestroyObjectCountsFromItsFirstActiveFrame) {
    engine::GameObject* effect = engine::GameObject::Create("spark");
    effect->SetActive(false);
    {
        engine::ConstructionScope scope;
        effect->AddComponent<DestroyObject>()->destroyTime = 0.5f;
    }
    engine::Ref<engine::GameObject> ref = effect;
    runtime.RunFor(1.0);
    ASSERT_TRUE(ref);  // inactive: not started
    effect->SetActive(true);
    // Counted from activation, 0.45 s is short of the 0.5 s limit and 0.55 s is past it; the
    // inactive second did not count.
    runtime.RunFor(0.45);
    EXPECT_TRUE(ref);
    runtime.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneHelpersTest, DestroyTimeCountsFromCreation) {
    engine::Ref<engine::GameObject> ref = engine::GameObject::Create("smoke");
    ref->AddComponent<DestroyTime>();
    // The default lifetime is about 3 s: alive at 2.95, gone by 3.05.
    runtime.RunFor(2.95);
    EXPECT_TRUE(ref);
    runtime.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneHelpersTest, AutoDesactiveReplacesAPendingRequest) {
    engine::GameObject* marker = engine::GameObject::Create("marker");
    auto* auto_ = marker->AddComponent<AutoDesactive>();
    auto_->SetAutoDesactivate(0.5f);
    runtime.RunFor(0.3);
    // The first request was due at 0.5 s, this one at 1.3 s. The marker is still active at 0.8 s
    // and off by 1.35 s.
    auto_->SetAutoDesactivate(1.0f);
    runtime.RunFor(0.5);
    EXPECT_TRUE(marker->activeSelf());
    runtime.RunFor(0.55);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(SceneHelpersTest, DontDestroySurvivesASceneLoad) {
    engine::SceneManager::RegisterScene("empty-next", [](engine::Scene&) {});
    engine::Ref<engine::GameObject> kept = engine::GameObject::Create("kept");
    kept->AddComponent<DontDestroy>();
    engine::Ref<engine::GameObject> dropped = engine::GameObject::Create("dropped");
    runtime.LoadSceneNow("empty-next");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST_F(SceneHelpersTest, FadeInReachesBlackInFiveEighthsOfASecondOfGameTime) {
    engine::GameObject* fade = engine::GameObject::Create("Fade");
    auto* image = fade->AddComponent<engine::Image>();
    fade->AddComponent<FadeIn>()->img = image;
    // A frame of 0.025 s adds 0.025 / 0.625 = 0.04 to the alpha, so the 0.05 tolerance allows for
    // one frame more or less.
    runtime.SetFrameDeltaTime(0.025f);
    runtime.RunFor(0.3125);
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
    EXPECT_EQ(image->color().r, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    runtime.RunFor(1.0);
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
    engine::Time::SetTimeScale(1.0f);
    // 0.3125 + 0.35 s is past 0.625 s, so the alpha must have stopped at exactly 1.
    runtime.RunFor(0.35);
    EXPECT_EQ(image->color(), engine::Color(0, 0, 0, 1));
}

}  // namespace
