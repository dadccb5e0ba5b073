#pragma once

namespace engine {
class GameObject;
}
class ArrestationMain;

// The arrest mission's HUD panel, in the mission object: time left, objective, the suspect's
// profile, the damage bar and the radar arrow, at the top of the screen on a canvas of its own.
class ArrestPanelBuilder {
public:
    ArrestPanelBuilder() = delete;

    static constexpr int sortingOrder = 5;  // over the driving HUD, under the dialogs

    static engine::GameObject* Build(engine::GameObject* mission, ArrestationMain& arrest);
};
