/*
 * Assembles short-lived effect objects from engine components. Both particle effects go through
 * Burst and differ just in count, colours, speed and gravity, while Fade builds a full-screen
 * canvas. Each object is created without a parent and carries a DestroyTime, so whoever spawns it
 * places it but need not remove it.
 */
#include "world/WorldEffects.h"

#include "core/DestroyTime.h"
#include "core/FadeIn.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace city {

namespace {

constexpr int kFadeSortingOrder = 900;  // over the HUD, under the dialogs that follow

engine::GameObject* Burst(const char* name, int count, const engine::Color& a,
                          const engine::Color& b, float speed, float gravity) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->SetLoop(false);
    particles->SetDuration(0.5f);
    // No steady emission: the whole count comes from the single burst at time 0.
    particles->SetRateOverTime(0.0f);
    particles->AddBurst({0.0f, count});
    particles->SetShape(engine::ParticleSystemShape::Sphere);
    particles->SetShapeRadius(0.8f);
    // Speeds are spread between half and full, so a speed of 9 gives 4.5 to 9 and the burst fills
    // out instead of forming a thin shell.
    particles->SetStartSpeed({0.5f * speed, speed});
    particles->SetStartLifetime({0.8f, 1.6f});
    particles->SetStartSize({0.4f, 1.2f});
    particles->SetStartColorRandomBetween(a, b);
    particles->SetGravityModifier(gravity);
    particles->SetSizeAtDeath(1.8f);
    particles->SetAlphaAtDeath(0.0f);
    // In world space, particles already in flight don't follow the object if it moves.
    particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    // Must stay above the longest lifetime of 1.6, or the last particles would vanish before they
    // fade out.
    go->AddComponent<DestroyTime>()->timeDestroy = 3.0f;
    return go;
}

}  // namespace

engine::GameObject* WorldEffects::Fade() {
    engine::GameObject* root = engine::GameObject::Create("Fade");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kFadeSortingOrder);
    engine::GameObject* cover = engine::GameObject::Create("FadeImage", root->transform());
    auto* rect = engine::RectTransform::Of(cover);
    // Anchors at opposite corners with no size delta stretch the image over the whole canvas at
    // any resolution.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* image = cover->AddComponent<engine::Image>();
    // Starts fully transparent, so nothing flashes before FadeIn, which is handed this image
    // below, takes over.
    image->SetColor(engine::Color::clear());
    // Lets clicks pass through the cover to the interface beneath.
    image->SetRaycastTarget(false);
    root->AddComponent<FadeIn>()->img = image;
    root->AddComponent<DestroyTime>()->timeDestroy = kFadeLife;
    return root;
}

engine::GameObject* WorldEffects::WaterSplash() {
    return Burst("WaterSplash", 80, {0.85f, 0.92f, 1.0f, 0.9f}, {0.55f, 0.70f, 0.85f, 0.8f}, 9.0f,
                 1.0f);
}

engine::GameObject* WorldEffects::StarBurst() {
    return Burst("StarBurst", 40, {1.0f, 0.9f, 0.2f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}, 6.0f, 0.3f);
}

}  // namespace city
