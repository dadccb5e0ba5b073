#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ManageDialog;

// The briefing of an accepted call ("LoadingMissionBox"): title, objectives, message, reward and
// the player's badge, with the Go button available from the frame after it opens. Sound is held
// while it is up. Enabled only for that one frame.
class LoadingMissionGui : public engine::Behaviour {
public:
    engine::Ref<engine::Text> NameMission;
    engine::Ref<engine::Text> Objective;
    engine::Ref<engine::Text> Message1;
    engine::Ref<engine::Text> Message2;
    engine::Ref<engine::Text> Reward;
    engine::Ref<engine::Image> Rank;
    engine::Ref<engine::GameObject> BtGo;       // launches the mission
    engine::Ref<engine::GameObject> BtLoading;  // stands in for Go until it is available
    engine::Ref<engine::GameObject> UILoadingMission;
    engine::Ref<ManageDialog> myDialogs;
    float countLoading = 0.0f;

    void Awake() override;
    void Update() override;

    // `type` is 0 for a mission briefing, the only kind there is.
    void showLoadingMission(bool yes, int type);
    void onClickGo();

private:
    void FillBriefing();
};
