/*
 * Watches the active scene's name and, when it changes, runs a coroutine that shows a random
 * picture, fills the bar and hides both. Awake keeps the first instance across scene loads and
 * destroys a later one. `nowLevel` holds the last name noted, against which Update compares.
 */
#include "garage/LoadingShow.h"

#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void LoadingShow::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void LoadingShow::Start() {
    nowLevel = engine::SceneManager::GetActiveScene().name();
}

void LoadingShow::Update() {
    const std::string& active = engine::SceneManager::GetActiveScene().name();
    // `nowLevel` is not updated during "Main", so going from "Menu" to "Main" and back shows no
    // cover either way.
    if (active == nowLevel || active == uncoveredScene) return;
    ActivateAndHideWithProgress();
    nowLevel = active;
    engine::Debug::Log("LoadingShow: " + active);
}

void LoadingShow::ActivateAndHideWithProgress() {
    // A cover still running is stopped first, otherwise two coroutines would move the same bar.
    StopAllCoroutines();
    StartCoroutine(Cover());
}

// Counted steps: adding 0.04 to a bar that stops at 1 would never go past it.
engine::Coroutine LoadingShow::Cover() {
    engine::Debug::Log("loading");
    engine::Trace::Emit("overlay").Str("scene", engine::SceneManager::GetActiveScene().name());
    if (objectToActivate) objectToActivate->SetActive(true);
    if (imageToReplace && !randomSprites.empty()) {
        imageToReplace->SetSprite(randomSprites[Utils::nbRandom(static_cast<int>(randomSprites.size()))]);
    }
    float value = 0.0f;
    if (progressBar) progressBar->SetValueWithoutNotify(value);
    // 25 steps of 0.04 bring the bar to 1 in about 0.75 s; with the hold the cover lasts about
    // 1.25 s.
    for (int step = 0; step < steps; ++step) {
        co_await engine::WaitForSeconds{stepSeconds};
        value += stepValue;
        if (progressBar) progressBar->SetValueWithoutNotify(value);
    }
    co_await engine::WaitForSeconds{holdSeconds};
    if (objectToActivate) objectToActivate->SetActive(false);
    if (progressBar) progressBar->SetValueWithoutNotify(0.0f);
    engine::Trace::Emit("overlayEnd");
}
