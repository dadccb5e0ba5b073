#pragma once

namespace engine {
class GameObject;
}
class ControlsPage;

// The "Controls" page, hidden, over everything else on `canvas` (the pause dialog's or the
// menu's): a row an action with its two key slots and its gamepad slot, a line for messages,
// "Defaults" and back. Every slot is a button named "Bind" + action + slot ("BindGas0").
class ControlsPageBuilder {
public:
    ControlsPageBuilder() = delete;

    static ControlsPage* Build(engine::GameObject* canvas);

private:
    static void BuildRows(engine::GameObject* panel, ControlsPage* page);
};
