#include "missions/Achievement.h"

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageDialog.h"

namespace {

constexpr int sortingOrder = 30;  // over the dialogs and the toast

}  // namespace

void Achievement::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void Achievement::Start() {
    if (auto* fanfare = GetComponent<engine::AudioSource>()) fanfare->Play();
    Destroy(gameObject(), life);
}

void Achievement::OnDestroy() {
    if (myDialogs) myDialogs->hideAchievment();
}

void Achievement::RetourBT() {
    Destroy(gameObject());
}

void Achievement::GarageBT() {
    if (!engine::SceneManager::HasScene("Garage")) {
        engine::Debug::LogWarning("Achievement: no scene \"Garage\" to go to");
        return;
    }
    engine::SceneManager::LoadScene("Garage");
}

engine::GameObject* Achievement::Build() {
    using engine::GameObject;
    GameObject* root = DialogWidgets::ScaledCanvas(nullptr, "Achievement", sortingOrder);
    auto* celebration = root->AddComponent<Achievement>();
    DialogWidgets::Sound(root, engine::AudioClipSynth::Jingle());
    GameObject* banner =
        DialogWidgets::Panel(root, "Banner", {0.0f, 60.0f}, {460.0f, 170.0f})->gameObject();
    DialogWidgets::Label(banner, "Title", {0.0f, 40.0f}, {440.0f, 50.0f}, 34, "achievement.title")
        ->SetColor(DialogWidgets::accentColor);
    DialogWidgets::Button(banner, "AchievementClose", {-100.0f, -40.0f}, {170.0f, 50.0f},
                          "achievement.ok", [celebration] { celebration->RetourBT(); });
    DialogWidgets::Button(banner, "AchievementGarage", {100.0f, -40.0f}, {170.0f, 50.0f},
                          "achievement.garage", [celebration] { celebration->GarageBT(); });
    return root;
}
