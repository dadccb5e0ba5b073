#include "garage/MenuKeys.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "garage/Menu46.h"
#include "hud/ControlsPage.h"

using engine::Button;
using engine::GameObject;

namespace {

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void MenuKeys::OnDisable() {
    focus_.Focus(nullptr);
}

void MenuKeys::Update() {
    if (ControlsPage::HoldsInput()) return;
    // What Enter presses first on each page, in the order the pages cover one another.
    focus_.Keep(nullptr, KeyFocus::FirstShown({"btKeysClose", "btCoinClose", "btCarClose", "BtGo",
                                               "btQuitNo", "btQuitNoR", "btPlay", "btOptionBack",
                                               "btAboutBack", "btPubBack", "btStoryBack"}));
    const KeyFocus::Command command = focus_.Read();
    if (command == KeyFocus::Command::Back) {
        Back();
    } else {
        focus_.Apply(command);
    }
}

// The panel on top goes first: a reward panel, then the quit prompt, then the page.
void MenuKeys::Back() {
    if (Button* close = KeyFocus::FirstShown({"btKeysClose", "btCoinClose", "btCarClose"})) {
        close->Press();
        return;
    }
    Menu46* m = menu.get();
    if (!m) return;
    if (Shown(m->uiPubQuit.get())) {
        m->onClickQuitNo();
    } else if (Shown(m->uiLoading.get())) {
        if (Shown(m->BtHome.get())) m->onClickPlayAbort();
    } else if (Shown(m->uiMenu.get())) {
        m->onClickQuit();
    } else {
        m->onClickBack();
    }
}

