#include "garage/MenuKeys.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "garage/Menu46.h"
#include "hud/ControlsPage.h"

using engine::Button;
using engine::GameObject;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

const engine::Color MenuKeys::focusColor(0.95f, 0.6f, 0.1f, 1.0f);

namespace {

// What Enter presses first on each page, in the order the pages cover one another.
constexpr const char* firstChoices[] = {"btKeysClose", "btCoinClose", "btCarClose", "BtGo",
                                        "btQuitNo",    "btQuitNoR",   "btPlay",     "btOptionBack",
                                        "btAboutBack", "btPubBack",   "btStoryBack"};

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

Button* ShownButton(const char* name) {
    GameObject* object = GameObject::Find(name);
    auto* button = Shown(object) ? object->GetComponent<Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

std::vector<Button*> ShownButtons() {
    std::vector<Button*> shown;
    for (Button* button : GameObject::FindObjectsOfType<Button>()) {
        if (button->isActiveAndEnabled() && button->IsInteractable()) shown.push_back(button);
    }
    return shown;
}

Vector2 Centre(const Button* button) {
    const engine::Rect r = engine::RectTransform::Of(button->gameObject())->screenRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

bool Pressed(KeyCode key, GamepadButton button) {
    return Input::GetKeyDown(key) || Input::GetGamepadButtonDown(button);
}

}  // namespace

void MenuKeys::OnDisable() {
    Focus(nullptr);
}

void MenuKeys::Update() {
    if (ControlsPage::HoldsInput()) return;
    KeepFocus();
    if (Input::touchCount() > 0) Highlight(false);
    if (Input::anyKeyDown() || Input::GetGamepadButtonDown(GamepadButton::DPadUp) ||
        Input::GetGamepadButtonDown(GamepadButton::DPadDown) ||
        Input::GetGamepadButtonDown(GamepadButton::DPadLeft) ||
        Input::GetGamepadButtonDown(GamepadButton::DPadRight))
        Highlight(true);
    if (Pressed(KeyCode::Escape, GamepadButton::B)) {
        Back();
    } else if (Pressed(KeyCode::Return, GamepadButton::A)) {
        Press();
    } else if (Pressed(KeyCode::UpArrow, GamepadButton::DPadUp)) {
        Move({0.0f, 1.0f});
    } else if (Pressed(KeyCode::DownArrow, GamepadButton::DPadDown)) {
        Move({0.0f, -1.0f});
    } else if (Pressed(KeyCode::LeftArrow, GamepadButton::DPadLeft)) {
        Move({-1.0f, 0.0f});
    } else if (Pressed(KeyCode::RightArrow, GamepadButton::DPadRight)) {
        Move({1.0f, 0.0f});
    }
}

// The panel on top goes first: a reward panel, then the quit prompt, then the page.
void MenuKeys::Back() {
    for (const char* close : {"btKeysClose", "btCoinClose", "btCarClose"}) {
        if (Button* button = ShownButton(close)) {
            button->Press();
            return;
        }
    }
    Menu46* m = menu.get();
    if (!m) return;
    if (Shown(m->uiPubQuit.get())) {
        m->onClickQuitNo();
    } else if (Shown(m->uiLoading.get())) {
        if (Shown(m->BtHome.get())) m->onClickPlayAbort();
    } else if (Shown(m->uiMenu.get())) {
        m->onClickQuit();
    } else {
        m->onClickBack();
    }
}

void MenuKeys::Press() {
    if (Button* button = focus_.get()) button->Press();
}

// To the nearest button that lies that way, ahead counting less than aside.
void MenuKeys::Move(Vector2 direction) {
    if (!focus_) return;
    const Vector2 from = Centre(focus_.get());
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* button : ShownButtons()) {
        const Vector2 d = Centre(button) - from;
        const float ahead = d.x * direction.x + d.y * direction.y;
        if (button == focus_.get() || ahead <= 1.0f) continue;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (best) Focus(best);
}

void MenuKeys::KeepFocus() {
    Button* first = nullptr;
    for (const char* name : firstChoices) {
        if ((first = ShownButton(name))) break;
    }
    const bool newPage = first != firstChoice_.get();
    firstChoice_ = first;
    if (first && newPage) return Focus(first);
    Button* current = focus_.get();
    if (current && current->isActiveAndEnabled() && current->IsInteractable()) return;
    const std::vector<Button*> shown = ShownButtons();
    Focus(first ? first : shown.empty() ? nullptr : shown.front());
}

void MenuKeys::Focus(Button* button) {
    const bool highlighted = highlighted_;
    Highlight(false);
    focus_ = button;
    Highlight(highlighted);
}

void MenuKeys::Highlight(bool on) {
    engine::Graphic* plate = focus_ ? focus_->targetGraphic() : nullptr;
    if (plate && on != highlighted_) {
        if (on) focusWas_ = plate->color();
        plate->SetColor(on ? focusColor : focusWas_);
    }
    highlighted_ = on;
}
