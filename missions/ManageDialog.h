#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The city's dialog container ("GuiManager"): one dialog canvas, on which exactly one of the
// five dialogs shows while it is open, and the free-driving HUD, which is hidden meanwhile.
// It also times the achievement celebration that follows a qualifying win.
class ManageDialog : public engine::Behaviour {
public:
    static constexpr float achievementDelay = 3.0f;  // s after the win dialog closes

    engine::Ref<engine::GameObject> Canvas;       // the dialog canvas
    engine::Ref<engine::GameObject> CanvasDrift;  // the free-driving HUD
    engine::Ref<engine::GameObject> PauseUI;
    engine::Ref<engine::GameObject> WinUI;
    engine::Ref<engine::GameObject> LostUI;
    engine::Ref<engine::GameObject> LoadingMission;
    engine::Ref<engine::GameObject> MissionsUI;
    // While the celebration is on screen the car's camera drag is ignored.
    bool activeAchievement = false;

    void Awake() override;

    void showPause(bool yes);
    void showLoadingMission(bool yes);
    void showWin(bool yes);
    void showLost(bool yes);
    void showMissions(bool yes);
    void showAchievement();
    void ShowAchievmentNow();
    void hideAchievment();

    // The container of the current scene, on "GuiManager"; null outside the city.
    static ManageDialog* Find();

private:
    void Show(engine::GameObject* root, bool yes);
    void FitToScreen();
    static void ReportState(int state);
    static void ShowResult();
};
