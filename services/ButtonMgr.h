#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// One of the menu's channel buttons: hidden, then shown only where the distribution channel
// offers what it opens (its rewarded video, more games, the privacy page, customer service, the
// age-rating badge, the language switch); its click reaches the channel's page or dialog.
class ButtonMgr : public engine::Behaviour {
public:
    enum class BTN {
        REWARD = 0,
        MOREGAME = 2,
        YINSI = 3,  // privacy page
        KEFU = 4,   // customer service
        EXIT = 5,
        AGE = 6,  // age-rating badge
        LANG = 7,
        INSTALL = 8,
        NATIVEICON = 9
    };
    static constexpr const char* agePictures = "My/Textrues/";

    BTN name = BTN::REWARD;
    engine::Ref<engine::Button> btn;

    void Start() override;

    void changeLang();
    void clickReward();

    // Whether a button of `name` shows on `channel`, with videos offered or not.
    static bool ShownOn(BTN name, const std::string& channel, bool reward);
    static const char* NameOf(BTN name);
    // A channel button as the menu makes one: the manager on the button's object, the language
    // and reward buttons bound to their handlers as the menu's scene data binds them.
    static ButtonMgr* Attach(engine::Button* button, BTN name);

private:
    void OnClick();
    void ShowAgeBadge(int age);
    static void ReportButtons();

    static inline engine::Ref<ButtonMgr> reporter_;
    bool reportPending_ = false;
};
