#include "missions/DialogKeys.h"

#include "core/ControlBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hud/ControlsPage.h"
#include "missions/ManageDialog.h"
#include "services/FreeGetReward.h"

using engine::GameObject;

namespace {

struct Dialog {
    engine::Ref<GameObject> ManageDialog::*root;
    const char* first;
    const char* back;
};

// The briefing and the results cannot be closed: each of their buttons goes somewhere.
constexpr Dialog cityDialogs[] = {
    {&ManageDialog::PauseUI, "PauseResume", "PauseResume"},
    {&ManageDialog::LoadingMission, "BtGo", nullptr},
    {&ManageDialog::WinUI, "WinContinue", nullptr},
    {&ManageDialog::LostUI, "LostRetry", nullptr},
    {&ManageDialog::MissionsUI, "MissionsClose", "MissionsClose"},
};

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void DialogKeys::OnDisable() {
    focus_.Focus(nullptr);
}

// Read every frame, so that a stick held while driving does not count as a push when a dialog
// comes up.
void DialogKeys::Update() {
    const KeyFocus::Command command = focus_.Read();
    if (ControlsPage::HoldsInput()) return;
    const Layer shown = Top();
    if (shown.overDrive) {
        focus_.Focus(nullptr);
        if (command == KeyFocus::Command::Back && !ControlBindings::AnyDown()) shown.back->Press();
        return;
    }
    if (!shown.root) return focus_.Focus(nullptr);
    focus_.Keep(shown.root, shown.first);
    if (command == KeyFocus::Command::Back) {
        Back(shown);
    } else {
        focus_.Apply(command);
    }
}

// A reward panel covers the dialog under it; an achievement's banner comes over the drive.
// Asked every frame of the city: buttons are looked up by name only once their panel is up.
DialogKeys::Layer DialogKeys::Top() const {
    FreeGetReward* offers = FreeGetReward::Instance.get();
    if (offers && Shown(offers->RewardPanel.get())) {
        if (engine::Button* close = KeyFocus::FirstShown({"btCoinClose", "btCarClose"}))
            return {KeyFocus::PanelOf(close), close, close};
    }
    ManageDialog* container = dialogs.get();
    if (!container) return {};
    for (const Dialog& dialog : cityDialogs) {
        if (GameObject* root = (container->*dialog.root).get(); Shown(root))
            return {root, KeyFocus::ShownButton(dialog.first),
                    dialog.back ? KeyFocus::ShownButton(dialog.back) : nullptr};
    }
    if (!container->activeAchievement) return {};
    if (engine::Button* close = KeyFocus::ShownButton("AchievementClose"))
        return {KeyFocus::PanelOf(close), nullptr, close, true};
    return {};
}

// The pause key resumes by itself; Escape or B resumes when it is not that key.
void DialogKeys::Back(const Layer& shown) {
    if (!shown.back) return;
    if (shown.root == dialogs->PauseUI.get() && ControlBindings::Down(ControlBindings::Action::Pause))
        return;
    shown.back->Press();
}
