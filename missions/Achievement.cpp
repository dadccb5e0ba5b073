/*
 * Builds the celebration's object tree and runs it until it is destroyed. Build makes the canvas,
 * sound, three inactive fireworks and the banner; Start plays the sound, schedules the bursts and
 * sets the timed destruction. The two button handlers end it earlier and note the way out in
 * endedBy_, which OnDestroy then reports before it tells the dialogs.
 */
#include "missions/Achievement.h"

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/UIActive.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageDialog.h"

namespace {

constexpr int sortingOrder = 30;  // over the dialogs and the toast

// Made on the first call and kept in the static, so the three fireworks share one material.
std::shared_ptr<engine::Material> SparkMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("Particles/Additive"));
        m->SetMainTexture(engine::BuiltinTextures::softDisc());
        return m;
    }();
    return material;
}

}  // namespace

// A reference assigned beforehand is kept; the search only fills an empty one.
void Achievement::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void Achievement::Start() {
    engine::Trace::Emit("achievement");
    if (auto* fanfare = GetComponent<engine::AudioSource>()) fanfare->Play();
    LightFireworks();
    Destroy(gameObject(), life);
}

// Each bursts twice, a second apart, the three a little after one another.
void Achievement::LightFireworks() {
    const struct {
        engine::Ref<engine::GameObject>* firework;
        float first;
        float across;  // m right of the view's centre
    } shows[] = {{&Firework1, 0.2f, -12.0f}, {&Firework2, 0.5f, 12.0f}, {&Firework3, 0.8f, 0.0f}};
    const engine::Camera* camera = engine::Camera::main();
    for (const auto& show : shows) {
        engine::GameObject* firework = show.firework->get();
        if (!firework) continue;
        // Without a main camera the firework stays where it was built, but its bursts are
        // scheduled all the same.
        if (camera) {
            const engine::Transform* eye = camera->transform();
            // Placed once, from the camera's pose at Start: 45 m along the view, `across` to the
            // side and 14 m up the world's axis, whatever the camera's tilt. A camera that moves
            // later leaves the fireworks behind.
            firework->transform()->SetPosition(eye->position() + eye->forward() * 45.0f +
                                               eye->right() * show.across +
                                               engine::Vector3(0.0f, 14.0f, 0.0f));
        }
        // Firework1 bursts at 0.2 and 1.2 s, Firework2 at 0.5 and 1.5 s, Firework3 at 0.8 and 1.8
        // s. The lambda keeps a copy of the Ref and asks it for the object only when the burst is
        // due.
        for (float at : {show.first, show.first + 1.0f})
            Invoke("Firework", at, [firework = *show.firework] { Restart(firework.get()); });
    }
}

// At the second burst the object is still active from the first, so it has to go off before
// switching it on can start the sparks again.
void Achievement::Restart(engine::GameObject* firework) {
    if (!firework) return;
    firework->SetActive(false);
    firework->SetActive(true);
}

void Achievement::OnDestroy() {
    engine::Trace::Emit("achievementEnd").Str("by", endedBy_);
    if (myDialogs) myDialogs->hideAchievment();
}

void Achievement::RetourBT() {
    // Set before the destruction, because OnDestroy reads it; untouched, it still says "timer".
    endedBy_ = "close";
    Destroy(gameObject());
}

// The scene is checked before anything changes: if it is missing, the banner stays open and
// endedBy_ keeps its value. Saving comes before the load, which replaces the scene.
void Achievement::GarageBT() {
    if (!engine::SceneManager::HasScene("Garage")) {
        engine::Debug::LogWarning("Achievement: no scene \"Garage\" to go to");
        return;
    }
    endedBy_ = "garage";
    UIActive::SaveBeforeLeaving();
    engine::SceneManager::LoadScene("Garage");
}

engine::GameObject* Achievement::BuildFirework(engine::GameObject* root, const char* name,
                                               const engine::Color& a, const engine::Color& b) {
    engine::GameObject* firework = engine::GameObject::Create(name, root->transform());
    auto* sparks = firework->AddComponent<engine::ParticleSystem>();
    sparks->SetLoop(false);
    sparks->SetDuration(0.6f);
    // No steady emission: the 90 sparks come from the single burst at time 0, and without looping
    // one activation gives one burst.
    sparks->SetRateOverTime(0.0f);
    sparks->AddBurst({0.0f, 90});
    sparks->SetShape(engine::ParticleSystemShape::Sphere);
    sparks->SetShapeRadius(0.5f);
    sparks->SetStartSpeed({9.0f, 14.0f});
    sparks->SetStartLifetime({0.9f, 1.4f});
    sparks->SetStartSize({0.5f, 0.9f});
    sparks->SetStartColorRandomBetween(a, b);
    sparks->SetGravityModifier(0.35f);
    sparks->SetAlphaAtDeath(0.0f);
    sparks->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    sparks->SetMaterial(SparkMaterial());
    // Left inactive so that nothing bursts before Restart switches it on.
    firework->SetActive(false);
    return firework;
}

engine::GameObject* Achievement::Build() {
    using engine::GameObject;
    GameObject* root = DialogWidgets::ScaledCanvas(nullptr, "Achievement", sortingOrder);
    auto* celebration = root->AddComponent<Achievement>();
    DialogWidgets::Sound(root, engine::AudioClipSynth::Jingle());
    celebration->Firework1 =
        BuildFirework(root, "Firework1", {1.0f, 0.3f, 0.2f, 1.0f}, {1.0f, 0.8f, 0.3f, 1.0f});
    celebration->Firework2 =
        BuildFirework(root, "Firework2", {0.3f, 0.6f, 1.0f, 1.0f}, {0.8f, 0.9f, 1.0f, 1.0f});
    celebration->Firework3 =
        BuildFirework(root, "Firework3", {0.4f, 1.0f, 0.4f, 1.0f}, {1.0f, 1.0f, 0.6f, 1.0f});
    GameObject* banner =
        DialogWidgets::Panel(root, "Banner", {0.0f, 60.0f}, {460.0f, 170.0f})->gameObject();
    DialogWidgets::Label(banner, "Title", {0.0f, 40.0f}, {440.0f, 50.0f}, 34, "achievement.title")
        ->SetColor(DialogWidgets::accentColor);
    // The handlers hold the component by plain pointer; the buttons sit in the tree below the
    // object that carries it, so they do not outlive it.
    DialogWidgets::Button(banner, "AchievementClose", {-100.0f, -40.0f}, {170.0f, 50.0f},
                          "achievement.ok", [celebration] { celebration->RetourBT(); });
    DialogWidgets::Button(banner, "AchievementGarage", {100.0f, -40.0f}, {170.0f, 50.0f},
                          "achievement.garage", [celebration] { celebration->GarageBT(); });
    return root;
}
