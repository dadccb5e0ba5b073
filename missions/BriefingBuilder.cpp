/*
 * Builds the briefing and the mission list as two hidden views under the given canvas and wires
 * them to their controllers. Each controller sits on a box object of its own outside the canvas,
 * so hiding the view does not deactivate it. The builder fills the controllers' references to the
 * widgets, and the buttons call back into the controllers through captured pointers.
 */
#include "missions/BriefingBuilder.h"

#include <string>

#include "core/RankBadge.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "missions/DialogWidgets.h"
#include "missions/ItemMission.h"
#include "missions/LoadingMissionGui.h"
#include "missions/MissionsGui.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

constexpr float badgeSpacing = 50.0f;
constexpr float badgeSize = 44.0f;

// The captions of the call kinds, in the order of the mission list's entries.
constexpr const char* callKinds[] = {"missions.kind.arrest", "missions.kind.goa",
                                     "missions.kind.escort", "missions.kind.checkpoint",
                                     "missions.kind.speed"};

}  // namespace

GameObject* BriefingBuilder::BuildLoading(GameObject* canvas) {
    GameObject* box = GameObject::Create("LoadingMissionBox");
    auto* loading = box->AddComponent<LoadingMissionGui>();
    // The component starts switched off and does no per-frame work until it is enabled from
    // elsewhere.
    loading->SetEnabled(false);

    GameObject* root = W::Stretched(canvas, "LoadingMission");
    GameObject* panel = W::Panel(root, "UILoadingMission", {}, {660.0f, 400.0f})->gameObject();
    // The controller gets the inner panel, while the caller gets the stretched root around it; the
    // root is the one left inactive here, so it must be activated before the panel can be seen.
    loading->UILoadingMission = panel;
    loading->Rank = W::Picture(panel, "BriefingRank", {-270.0f, 150.0f}, {70.0f, 70.0f});
    loading->NameMission = W::Field(panel, "NameMission", {20.0f, 158.0f}, {500.0f, 44.0f}, 30);
    loading->NameMission->SetColor(W::accentColor);
    loading->Objective = W::Field(panel, "Objective", {0.0f, 105.0f}, {620.0f, 34.0f}, 20);
    loading->Message1 = W::Field(panel, "Message1", {0.0f, 35.0f}, {600.0f, 90.0f}, 18);
    loading->Message2 = W::Field(panel, "Message2", {0.0f, -40.0f}, {600.0f, 34.0f}, 20);
    W::Label(panel, "RewardLabel", {-60.0f, -92.0f}, {160.0f, 34.0f}, 22, "briefing.reward");
    loading->Reward = W::Field(panel, "Reward", {70.0f, -92.0f}, {160.0f, 34.0f}, 26,
                               engine::TextAnchor::MiddleLeft);
    loading->Reward->SetColor(W::accentColor);
    // Both buttons share this place and size, so that one can stand in for the other; the
    // controller holds both objects for that.
    const engine::Vector2 go{0.0f, -155.0f};
    const engine::Vector2 size{220.0f, 56.0f};
    loading->BtGo = W::Button(panel, "BtGo", go, size, "briefing.go", [loading] {
                        loading->onClickGo();
                    })->gameObject();
    // Only a caption in the shape of a button: its handler is empty and it takes no input.
    engine::Button* wait = W::Button(panel, "BtLoading", go, size, "briefing.loading", [] {});
    wait->SetInteractable(false);
    loading->BtLoading = wait->gameObject();
    root->SetActive(false);
    return root;
}

GameObject* BriefingBuilder::BuildMissions(GameObject* canvas) {
    GameObject* box = GameObject::Create("MissionsBox");
    auto* list = box->AddComponent<MissionsGui>();

    GameObject* root = W::Stretched(canvas, "MissionsUI");
    GameObject* panel = W::Panel(root, "MissionsPanel", {}, {700.0f, 410.0f})->gameObject();
    W::Label(panel, "MissionsTitle", {0.0f, 175.0f}, {660.0f, 44.0f}, 32, "missions.title")
        ->SetColor(W::accentColor);
    BuildLadder(panel, list);
    BuildCallKinds(panel);
    W::Button(panel, "MissionsClose", {0.0f, -170.0f}, {200.0f, 50.0f}, "missions.close",
              [list] { list->onClickClose(); });
    root->SetActive(false);
    return root;
}

void BriefingBuilder::BuildLadder(GameObject* panel, MissionsGui* list) {
    // Centres the row on the panel: five badges, for example, would start at -50 * 4 / 2 = -100
    // and end at 100.
    const float first = -badgeSpacing * (RankBadge::badgeCount - 1) / 2.0f;
    for (int k = 0; k < RankBadge::badgeCount; ++k) {
        const std::string name = "Rank" + std::to_string(k);
        // Pushed in ladder order, so index k in AllRank is the badge named "Rank" plus k.
        list->AllRank.push_back(W::Picture(panel, name.c_str(),
                                           {first + badgeSpacing * static_cast<float>(k), 100.0f},
                                           {badgeSize, badgeSize}));
    }
    // Drawn over the badges: a frame, and a glow that pulses.
    engine::Image* frame =
        W::Picture(panel, "RankSelect", {first, 100.0f}, {badgeSize + 10.0f, badgeSize + 10.0f},
                   W::SpriteOf("dialogs/ring"));
    // The frame and the glow are both built over the first badge; the controller holds them so
    // that it can move them to another.
    list->rankSelect = frame->gameObject();
    engine::Image* glow =
        W::Panel(panel, "RankEffect", {first, 100.0f}, {badgeSize + 16.0f, badgeSize + 16.0f},
                 engine::Color(1.0f, 0.8f, 0.2f, 0.25f));
    // The glow covers the badge and its surroundings, and without this it would catch the pointer
    // meant for what lies below.
    glow->SetRaycastTarget(false);
    auto* pulse = glow->gameObject()->AddComponent<engine::UiAnimation>();
    pulse->to = {1.15f, 1.15f};
    pulse->duration = 0.6f;
    // Keeps the pulse going while the game's time scale is zero.
    pulse->unscaledTime = true;
    list->rankEffect = glow->gameObject();
    list->nextRank = W::Field(panel, "NextRankText", {0.0f, 40.0f}, {660.0f, 36.0f}, 24);
}

void BriefingBuilder::BuildCallKinds(GameObject* panel) {
    W::Label(panel, "CallsLabel", {0.0f, -15.0f}, {660.0f, 30.0f}, 20, "missions.calls");
    const float spacing = 130.0f;
    // Five entries 130 apart run from -260 to 260, centred on the panel; at a width of 120 they
    // leave gaps of 10. Another entry in callKinds would need a new start value to stay centred.
    float x = -spacing * 2.0f;
    int n = 1;
    for (const char* kind : callKinds) {
        // Names count from 1, so the arrest entry is "ItemMission1".
        const std::string name = "ItemMission" + std::to_string(n++);
        engine::Button* entry =
            W::Button(panel, name.c_str(), {x, -80.0f}, {120.0f, 60.0f}, kind, {});
        // The item is added to the button's own object and so can exist only after the button;
        // that is why the button is made without a handler and the listener follows. Sharing one
        // object, the two also go away together.
        auto* item = entry->gameObject()->AddComponent<ItemMission>();
        entry->onClick.AddListener([item] { item->onClick(); });
        x += spacing;
    }
}
