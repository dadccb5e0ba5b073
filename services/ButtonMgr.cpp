/*
 * Decides which channel buttons show and where their clicks go. Attach sets name and btn; Start
 * then hides the object, asks Constant for the channel and its reward flag, and shows the object
 * again if ShownOn agrees. Clicks pass through OnClick to Constant, except for the language and
 * reward handlers, which Attach binds itself. Buttons that start together share reporter_, so one
 * trace line covers them.
 */
#include "services/ButtonMgr.h"

#include <algorithm>
#include <vector>

#include "core/PrefKeys.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/Constant.h"
#include "services/LocalizationManager.h"
#include "services/RewardedOffer.h"

// Channel names must match exactly: "hwedu" gets customer service but no language switch, and "hw"
// the reverse.
bool ButtonMgr::ShownOn(BTN name, const std::string& channel, bool reward) {
    switch (name) {
        case BTN::REWARD:
            return reward;
        case BTN::MOREGAME:
            return channel == "oppo";
        case BTN::YINSI:
            return channel != "none" && channel != "overseas";
        case BTN::KEFU:
            return channel == "oppo" || channel == "vivo" || channel == "hwedu";
        case BTN::EXIT:
            return true;
        case BTN::AGE:
            return channel != "overseas";
        case BTN::LANG:
            return channel == "hw";
        case BTN::INSTALL:
        case BTN::NATIVEICON:
            return false;
    }
    // Reached only by a value outside the enumerators, which stays hidden.
    return false;
}

const char* ButtonMgr::NameOf(BTN name) {
    switch (name) {
        case BTN::REWARD:
            return "REWARD";
        case BTN::MOREGAME:
            return "MOREGAME";
        case BTN::YINSI:
            return "YINSI";
        case BTN::KEFU:
            return "KEFU";
        case BTN::EXIT:
            return "EXIT";
        case BTN::AGE:
            return "AGE";
        case BTN::LANG:
            return "LANG";
        case BTN::INSTALL:
            return "INSTALL";
        case BTN::NATIVEICON:
            return "NATIVEICON";
    }
    return "?";
}

void ButtonMgr::Start() {
    if (btn) btn->onClick.AddListener([this] { OnClick(); });
    // Hidden before the channel is asked, so every path that does not show the button leaves it
    // hidden.
    gameObject()->SetActive(false);
    Constant* channel = Constant::instance.get();
    // Without a Constant the answers are the same as in test mode, "none" and no reward, which
    // leaves only EXIT and AGE showing.
    const std::string channelName = channel ? channel->getChannel() : "none";
    const bool reward = channel && channel->getReward();
    if (ShownOn(name, channelName, reward)) {
        gameObject()->SetActive(true);
        if (name == BTN::AGE && channel) ShowAgeBadge(channel->getAge());
    }
    // One line for the buttons that start together, once they all have: the first of them
    // writes it with the frame's scheduled calls.
    if (!reporter_ || !reporter_->reportPending_) {
        // Of three buttons starting together, the first becomes the reporter and the other two
        // find its flag set and skip this.
        reporter_ = this;
        reportPending_ = true;
        Invoke("ReportButtons", 0.0f, [this] {
            // Cleared so that buttons starting later can schedule a report of their own.
            reportPending_ = false;
            ReportButtons();
        });
    }
}

// The badge's picture is the resource of the channel's age rating, as spelled; none when the
// rating has no picture.
void ButtonMgr::ShowAgeBadge(int age) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // A rating of 12 asks for "My/Textrues/12".
    const std::string path = std::string(agePictures) + std::to_string(age);
    auto picture = engine::Resources::HasAsset(path)
                       ? engine::Resources::Load<engine::Texture2D>(path)
                       : nullptr;
    if (!picture) engine::Debug::LogWarning("ButtonMgr: no age badge \"" + path + "\"");
    image->SetSprite(picture ? engine::Sprite::Create(picture) : nullptr);
}

void ButtonMgr::ReportButtons() {
    std::vector<const ButtonMgr*> shown;
    for (const ButtonMgr* button : engine::GameObject::FindObjectsOfType<ButtonMgr>(true)) {
        // The search includes inactive objects, so both tests are needed: a button that has not
        // started has not decided yet, and a hidden one does not count. activeSelf ignores the
        // parents, so a button on a closed panel is still listed.
        if (button->started() && button->gameObject()->activeSelf()) shown.push_back(button);
    }
    // Sorted by enum value, so the trace does not depend on the order in which the search finds
    // the buttons.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ButtonMgr* a, const ButtonMgr* b) { return a->name < b->name; });
    std::vector<std::string> names;
    for (const ButtonMgr* button : shown) names.emplace_back(NameOf(button->name));
    engine::Trace::Emit("channelButtons").StrList("shown", names);
}

void ButtonMgr::OnClick() {
    Constant* channel = Constant::instance.get();
    if (!channel) return;
    switch (name) {
        case BTN::MOREGAME:
            return channel->moreGame();
        case BTN::YINSI:
            return channel->clickYS();
        case BTN::KEFU:
            return channel->clickKF();
        case BTN::EXIT:
            return channel->exit();
        // LANG and REWARD end here, as their work is done by the listeners from Attach; the age
        // badge does nothing when clicked.
        default:
            return;
    }
}

void ButtonMgr::changeLang() {
    // Any saved value other than Chinese switches to Chinese, so the first press after an unknown
    // value gives Chinese and the next English.
    const std::string lang = PrefKeys::lang.Get() == LocalizationManager::chinese
                                 ? LocalizationManager::english
                                 : LocalizationManager::chinese;
    PrefKeys::lang.Set(lang);
    LocalizationManager::GetInstance().setLang(lang);
}

void ButtonMgr::clickReward() {
    RewardedOffer::Request(RewardedOffer::channelButton,
                           [] { engine::Debug::Log("激励回调成功"); });
}

ButtonMgr* ButtonMgr::Attach(engine::Button* button, BTN name) {
    auto* manager = button->gameObject()->AddComponent<ButtonMgr>();
    // Start reads name and btn, so both must be set before it runs.
    manager->name = name;
    manager->btn = button;
    if (name == BTN::LANG) button->onClick.AddListener([manager] { manager->changeLang(); });
    if (name == BTN::REWARD) button->onClick.AddListener([manager] { manager->clickReward(); });
    return manager;
}
