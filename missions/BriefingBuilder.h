#pragma once

namespace engine {
class GameObject;
}
class MissionsGui;

// The two dialogs that are not results: the loading panel "LoadingMission" with the call's
// briefing and its "BtGo" (with "LoadingMissionBox" and its `LoadingMissionGui`), and the
// mission list "MissionsUI" with the rank ladder, the call kinds and "MissionsClose" (with
// "MissionsBox" and its `MissionsGui`).
class BriefingBuilder {
public:
    BriefingBuilder() = delete;

    // Each returns its dialog root, hidden.
    static engine::GameObject* BuildLoading(engine::GameObject* canvas);
    static engine::GameObject* BuildMissions(engine::GameObject* canvas);

private:
    static void BuildLadder(engine::GameObject* panel, MissionsGui* list);
    static void BuildCallKinds(engine::GameObject* panel);
};
