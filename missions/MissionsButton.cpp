/*
 * Works out two screen rectangles once, in Start, and then each OnGUI draws a button and the badge
 * of the current rank in them, as long as Config::MissionStep is mstepNone. A click is handed to
 * the mission manager, and the badge sprite is kept together with the rank it was looked up for.
 */
#include "missions/MissionsButton.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Sprite.h"
#include "hud/ManageGUI.h"
#include "missions/ManageMission.h"
#include "missions/RankSprites.h"

namespace {

// The dashboard's plates, in virtual units: 256 x 50 pictures drawn at 45 %.
constexpr float plateWidth = 115.2f;
constexpr float plateHeight = 22.5f;
constexpr float gap = 4.0f;
constexpr float badgeShare = 0.44f;

}  // namespace

void MissionsButton::Start() {
    Layout();
}

void MissionsButton::Layout() {
    const float ratio = Config::WidthRatio;
    float top = 0.0f;
    if (engine::GameObject* controls = engine::GameObject::Find("GuiControl")) {
        if (auto* gui = controls->GetComponent<ManageGUI>())
            top = gui->rectPause.y + gui->rectPause.height;
    }
    const float w = plateWidth * ratio;
    const float h = plateHeight * ratio;
    // Leaves room for two plates with their gaps: with a ratio of 1 and no pause button found, y
    // is 0 - 2 + 2 * (22.5 + 4) = 51.
    const float y = top - 2.0f * ratio + 2.0f * (h + gap * ratio);
    rectMissions = {0.0f, y, w, 0.5f * w};
    const float side = badgeShare * w;
    rectRank = {rectMissions.x + (w - side) / 2.0f, y + (0.5f * w - side) / 2.0f, side, side};
}

void MissionsButton::OnGUI() {
    if (Config::MissionStep != Config::mstepNone) return;
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    if (engine::GUI::Button(rectMissions, "", "MissionsBT")) {
        if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickMissionsShow();
    }
    if (Config::RANK != badgeRank_ || !badge_) {
        badgeRank_ = Config::RANK;
        badge_ = RankSprites::ForRank(Config::RANK);
    }
    if (badge_) engine::GUI::DrawTexture(rectRank, badge_->texture());
}
