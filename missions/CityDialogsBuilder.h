#pragma once

namespace engine {
class GameObject;
}

// The city's dialogs, as scene objects: "GuiManager" with the `ManageDialog` container and its
// dialog canvas "Canvas" (which also carries the progress-saving `UIActive`), the five dialogs
// with the objects that drive them ("PauseBox", "WinBox", "LostBox", "LoadingMissionBox",
// "MissionsBox"), the shared cross-promotion picture "IASi6", and the first-visit hint
// "TrackTuto", and the mission list's button on the drive controls. Build it after the HUD
// ("CanvasDrift", "AllControls"), inside a construction scope.
class CityDialogsBuilder {
public:
    CityDialogsBuilder() = delete;

    static constexpr int sortingOrder = 10;  // over the HUD, under the toast

    // Returns "GuiManager".
    static engine::GameObject* Build();

private:
    static engine::GameObject* CrossPromotion(engine::GameObject* canvas);
    static void BuildHint();
};
