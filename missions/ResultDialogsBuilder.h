#pragma once

namespace engine {
class GameObject;
}
class WinGui;

// The win dialog "WinUI" (with "WinBox" and its `WinGui`) and the loss dialog "LostUI" (with
// "LostBox" and its `LostGui`) on the dialog canvas. Their buttons are findable by name:
// "WinContinue", "WinRetry", "LostRetry", "LostAbort", "LostHome".
class ResultDialogsBuilder {
public:
    ResultDialogsBuilder() = delete;

    // Each returns its dialog root, hidden.
    static engine::GameObject* BuildWin(engine::GameObject* canvas,
                                        engine::GameObject* crossPromotion);
    static engine::GameObject* BuildLost(engine::GameObject* canvas,
                                         engine::GameObject* crossPromotion);

private:
    static void BuildBadges(engine::GameObject* panel, WinGui* win);
    static void BuildNextRank(engine::GameObject* panel, WinGui* win);
    static void BuildCoins(engine::GameObject* panel, WinGui* win);
};
