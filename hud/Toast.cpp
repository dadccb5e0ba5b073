/*
 * Shows a message by activating its own object and counts down in Update until it hides again.
 * Awake registers the toast and finds the text before hiding, so showToast can be called later.
 */
#include "hud/Toast.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Toast::Awake() {
    Config::myToast = this;
    toastText = GetComponentInChildren<engine::Text>(true);
    if (!toastText) engine::Debug::LogWarning("Toast: no text under \"" + name() + "\"");
    gameObject()->SetActive(false);
}

void Toast::showToast(const std::string& msg) {
    if (toastText) toastText->SetText(msg);
    count = showSeconds;
    gameObject()->SetActive(true);
}

void Toast::Update() {
    count -= engine::Time::deltaTime();
    if (count <= 0.0f) gameObject()->SetActive(false);
}
