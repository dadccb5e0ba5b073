#pragma once

namespace engine {
class GameObject;
}
class PauseGui;

// The pause dialog "PauseUI" on the dialog canvas, and "PauseBox" with the `PauseGui` that
// drives it: resume, retry, respawn or abort, garage, menu, the three control modes, the
// left-hand option and the quality slider, each a button findable by its object name.
class PauseDialogBuilder {
public:
    PauseDialogBuilder() = delete;

    // Returns the dialog root, hidden.
    static engine::GameObject* Build(engine::GameObject* canvas,
                                     engine::GameObject* crossPromotion);

private:
    static void BuildActions(engine::GameObject* panel, PauseGui* pause);
    static void BuildOptions(engine::GameObject* panel, PauseGui* pause);
    static void BuildControlModes(engine::GameObject* panel, PauseGui* pause);
};
