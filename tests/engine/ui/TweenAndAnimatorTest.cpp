/*
 * Runs a fade tween and a sprite animator on a real Runtime and checks their state after set
 * amounts of game time. The tween is a coroutine that advances only while frames run, and the
 * animator picks its clip from bools during a frame, so each check follows a Frame or RunFor call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/Tween.h"

using namespace engine;

namespace {

// Owns the coroutines, so that destroying the image leaves the tween running and it has to notice
// the loss itself.
struct Fader : Behaviour {};

// Each call makes a new sprite, so comparing pointers tells the animation frames apart.
std::shared_ptr<Sprite> Picture() {
    return Sprite::Create(std::make_shared<Texture2D>(4, 4));
}

}  // namespace

TEST(TweenTest, FadesAnAlphaLinearlyAndReportsTheEndOnTime) {
    Runtime runtime;
    GameObject* object = GameObject::Create("Widget");
    auto* image = object->AddComponent<Image>();
    auto* owner = object->AddComponent<Fader>();
    runtime.Frame();
    double doneAfter = -1.0;
    const double start = Time::timeAsDouble();
    // The callback records its own time, since the test looks only at 0.75 s, well after the
    // fade's end at 0.5 s.
    owner->StartCoroutine(Tween::FadeAlpha(image, 0.0f, 0.5f, [&] {
        doneAfter = Time::timeAsDouble() - start;
    }));
    runtime.RunFor(0.25);
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    runtime.RunFor(0.5);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_NEAR(doneAfter, 0.5, 1e-3) << "a duration of whole frames ends on its frame";

    // A widget gone mid-fade ends the tween quietly.
    bool called = false;
    owner->StartCoroutine(Tween::FadeAlpha(image, 1.0f, 0.5f, [&] { called = true; }));
    Object::Destroy(image);
    runtime.RunFor(1.0);
    EXPECT_FALSE(called);
}

TEST(SpriteAnimatorTest, PlaysTheFirstClipWhoseBoolsHold) {
    Runtime runtime;
    GameObject* object = GameObject::Create("Knight");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    auto* animator = object->AddComponent<SpriteAnimator>();
    const auto air = Picture(), walk0 = Picture(), walk1 = Picture(), idle = Picture();
    // Clips are tried in the order they are added. Idle has no conditions and so holds at any
    // time; it must come last or it would hide the others.
    animator->AddClip({.name = "Air", .frames = {air}, .framesPerSecond = 1, .when = {{"Air", true}}});
    animator->AddClip(
        {.name = "Walk", .frames = {walk0, walk1}, .framesPerSecond = 4, .when = {{"Move", true}}});
    animator->AddClip({.name = "Idle", .frames = {idle}, .framesPerSecond = 1, .when = {}});
    runtime.Frame();
    EXPECT_EQ(animator->currentClip(), "Idle");
    EXPECT_EQ(renderer->sprite(), idle);
    animator->SetBool("Move", true);
    runtime.Frame();
    EXPECT_EQ(renderer->sprite(), walk0) << "a new clip starts at its first frame";
    // At 4 frames per second each picture lasts 0.25 s, so 0.26 s just reaches the second.
    runtime.RunFor(0.26);
    EXPECT_EQ(renderer->sprite(), walk1);
    // Move is still true, so Walk holds as well and only the order decides.
    animator->SetBool("Air", true);
    runtime.Frame();
    EXPECT_EQ(animator->currentClip(), "Air") << "the first clip that holds wins";
    EXPECT_FALSE(animator->GetBool("Unset"));
}
