#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ManageDialog;

// The mission list ("MissionsBox"): the ladder of the thirteen badges with a marker over the
// player's, and how many points the next rank needs.
class MissionsGui : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> AllRank;  // one per badge, index 0 first
    engine::Ref<engine::GameObject> rankSelect;
    engine::Ref<engine::GameObject> rankEffect;
    engine::Ref<engine::Text> nextRank;
    engine::Ref<ManageDialog> myDialogs;
    int curPalierRank = 0;

    void Awake() override;
    void Start() override;

    void showMissions(bool isShow);
    // Puts both markers over the badge of the current rank.
    void PlaceMarkers();
    void onClickClose();

private:
    engine::Coroutine PlaceMarkersAtEndOfFrame();
};
