/*
 * Turns widget names into injected touches at the widget's centre, and walking into injected key
 * events. One tap runs at a time, begun by Tap and lifted by a later Update, while each hold
 * button keeps a finger of its own. Holds and keys remember their state, so a caller may repeat a
 * request every frame and only changes are injected.
 */
#include "autoplay/MiniGameHands.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Input;

namespace {

// Hold fingers count up from 20, so a tap never shares an id with them.
constexpr int tapFingerId = 19;

// Searches depth first in child order. An inactive child is skipped with everything below it, and
// the root itself is not matched.
GameObject* Under(engine::Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (child->gameObject()->name() == name) return child->gameObject();
        if (GameObject* found = Under(child, name)) return found;
    }
    return nullptr;
}

engine::Vector2 Centre(GameObject* widget) {
    const engine::Rect r = engine::RectTransform::Of(widget)->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool Fading() {
    GameObject* mask = GameObject::Find("Mask");
    return mask && mask->activeInHierarchy();
}

}  // namespace

// During the fade nothing is found, so no new tap or hold can begin.
GameObject* MiniGameHands::Find(const std::string& name, const std::string& parent) {
    GameObject* root = GameObject::Find("MainUI");
    if (!root || Fading()) return nullptr;
    if (!parent.empty()) root = Under(root->transform(), parent);
    return root ? Under(root->transform(), name) : nullptr;
}

bool MiniGameHands::Shows(const std::string& name, const std::string& parent) {
    return Find(name, parent) != nullptr;
}

bool MiniGameHands::Tap(const std::string& name, const std::string& parent) {
    if (tapFinger_ >= 0) return false;
    GameObject* widget = Find(name, parent);
    if (!widget) return false;
    tapAt_ = Centre(widget);
    tapFinger_ = tapFingerId;
    tapSeen_ = false;
    Input::InjectTouchBegin(tapFinger_, tapAt_);
    return true;
}

void MiniGameHands::Update() {
    if (tapFinger_ < 0) return;
    // The touch went down with the last frame's input; it is seen now and lifted for the next.
    if (!tapSeen_) {
        tapSeen_ = true;
        return;
    }
    Input::InjectTouchEnd(tapFinger_, tapAt_);
    tapFinger_ = -1;
}

int MiniGameHands::FingerOf(const std::string& name) {
    auto found = holds_.find(name);
    if (found == holds_.end()) found = holds_.emplace(name, Finger{nextFinger_++, {}, false}).first;
    return found->second.id;
}

void MiniGameHands::Hold(const std::string& name, bool down) {
    FingerOf(name);
    Finger& finger = holds_.at(name);
    if (finger.down == down) return;
    if (down) {
        GameObject* widget = Find(name, "Controls");
        // The finger is still recorded as up, so the next call tries again.
        if (!widget) return;
        finger.at = Centre(widget);
        Input::InjectTouchBegin(finger.id, finger.at);
    } else {
        // Lifts at the stored point without looking the widget up, so the release works even after
        // the button has gone.
        Input::InjectTouchEnd(finger.id, finger.at);
    }
    finger.down = down;
}

void MiniGameHands::Key(bool right, bool down) {
    bool& held = keys_[right ? 1 : 0];
    if (held == down) return;
    const engine::KeyCode key = right ? engine::KeyCode::D : engine::KeyCode::A;
    down ? Input::InjectKeyDown(key) : Input::InjectKeyUp(key);
    held = down;
}

void MiniGameHands::LetGo() {
    // Every name here is already in the map, so Hold adds no entry during the walk.
    for (auto& [name, finger] : holds_) Hold(name, false);
    Key(false, false);
    Key(true, false);
}
