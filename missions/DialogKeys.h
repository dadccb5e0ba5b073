#pragma once

#include "core/KeyFocus.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class ManageDialog;

// The city's dialogs from a keyboard or a gamepad: while one is up (pause, briefing, win, loss,
// the call list, a reward panel over them) the highlight moves between its widgets and presses
// them, and Escape or B closes the ones that can be closed; B also closes an achievement's
// banner, which comes while the player drives. The pause dialog opens on Resume,
// the briefing on Go, the win dialog on Continue, the loss dialog on Retry.
class DialogKeys : public engine::Behaviour {
public:
    engine::Ref<ManageDialog> dialogs;

    // The pause dialog's quality slider has three stops: a press goes to the next one.
    DialogKeys() { focus_.sliderStep = 0.5f; }

    void Update() override;
    void OnDisable() override;

    engine::Selectable* focused() const { return focus_.focused(); }

private:
    struct Layer {
        engine::GameObject* root = nullptr;
        engine::Button* first = nullptr;
        engine::Button* back = nullptr;
        // Up while the player drives: no highlight, and only a press that drives nothing
        // closes it.
        bool overDrive = false;
    };
    Layer Top() const;
    void Back(const Layer& layer);

    KeyFocus focus_;
};
