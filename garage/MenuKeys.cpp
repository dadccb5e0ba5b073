/*
 * Drives the menu from key commands. Each frame Update picks the button to highlight first and the
 * panel to stay within, passes both to the focus and reads one command; Back closes a reward panel
 * or goes to Back(), other commands go to the focus.
 */
#include "garage/MenuKeys.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "garage/Menu46.h"
#include "hud/ControlsPage.h"

using engine::Button;
using engine::GameObject;

namespace {

// Needs the parents active too: uiPubQuit counts as hidden while uiPub is.
bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void MenuKeys::OnDisable() {
    focus_.Focus(nullptr);
}

void MenuKeys::Update() {
    // The controls page reads keys itself while it holds the input; one press must not act on
    // both.
    if (ControlsPage::HoldsInput()) return;
    Button* close = KeyFocus::FirstShown({"btKeysClose", "btCoinClose", "btCarClose"});
    Menu46* m = menu.get();
    GameObject* prompt = m && Shown(m->uiPubQuit.get()) ? m->uiPubQuit.get() : nullptr;
    // What Enter presses first on each page: a reward panel's close, then the page's.
    Button* first = close ? close
                          : KeyFocus::FirstShown({"BtGo", "btQuitNo", "btQuitNoR", "btPlay",
                                                  "btOptionBack", "btAboutBack", "btPubBack",
                                                  "btStoryBack"});
    focus_.Keep(close ? KeyFocus::PanelOf(close) : prompt, first);
    const KeyFocus::Command command = focus_.Read();
    if (command != KeyFocus::Command::Back) {
        focus_.Apply(command);
    } else if (close) {
        close->Press();
    } else {
        Back();
    }
}

// The quit prompt first, then the page.
void MenuKeys::Back() {
    Menu46* m = menu.get();
    if (!m) return;
    if (Shown(m->uiPubQuit.get())) {
        m->onClickQuitNo();
    } else if (Shown(m->uiLoading.get())) {
        // Without BtHome the press is dropped here and doesn't reach onClickBack.
        if (Shown(m->BtHome.get())) m->onClickPlayAbort();
    } else if (Shown(m->uiMenu.get())) {
        m->onClickQuit();
    } else {
        m->onClickBack();
    }
}

