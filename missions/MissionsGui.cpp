/*
 * Shows or hides the mission list through ManageDialog. On showing, it works out how many points
 * are missing to the next step of the rank and moves two markers onto the badge of the current
 * one. The badge sprites are set once, in Start.
 */
#include "missions/MissionsGui.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/RankBadge.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/RankSprites.h"

void MissionsGui::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void MissionsGui::Start() {
    for (int k = 0; k < static_cast<int>(AllRank.size()); ++k) {
        if (AllRank[k]) AllRank[k]->SetSprite(RankSprites::Badge(k));
    }
}

void MissionsGui::showMissions(bool isShow) {
    if (myDialogs) myDialogs->showMissions(isShow);
    if (!isShow) return;
    curPalierRank = RankBadge::Step(Config::RANK);
    // The next step begins at pointsPerStep * (step + 1): with 100 points per step, a rank of 250
    // in step 2 would still need 300 - 250 = 50.
    const int missing = RankBadge::pointsPerStep * (curPalierRank + 1) - Config::RANK;
    if (nextRank) {
        nextRank->SetText(
            CallTexts::Pick("Next Rank in <color=orange>$", "下一级需要<color=orange>") +
            std::to_string(missing) + "</color>");
    }
    // The ladder is laid out only once the list is drawn in this frame.
    StartCoroutine(PlaceMarkersAtEndOfFrame());
}

engine::Coroutine MissionsGui::PlaceMarkersAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    PlaceMarkers();
}

void MissionsGui::PlaceMarkers() {
    if (AllRank.empty()) return;
    // The clamp lets a rank off either end of the ladder mark the first or last badge. It needs a
    // non-empty list, or its upper bound would be -1.
    const int index =
        std::clamp(RankBadge::Index(Config::RANK), 0, static_cast<int>(AllRank.size()) - 1);
    engine::Image* badge = AllRank[index].get();
    if (!badge) return;
    const engine::Vector2 at = badge->rectTransform()->position();
    for (engine::GameObject* marker : {rankSelect.get(), rankEffect.get()}) {
        if (marker) engine::RectTransform::Of(marker)->SetPosition(at);
    }
}

void MissionsGui::onClickClose() {
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickMissionsHide();
}
