/*
 * Switches the menu's panels and keeps the loaded city waiting until the player presses Go. Awake
 * and Start fill in totals and options, then show the menu or, under Config::DirectStartGame,
 * begin loading at once. StepLoading drives the load: onClickLoading starts it with activation
 * held, Update follows it through AdvanceLoading, and onClickPlay releases it or onClickPlayAbort
 * drops it. The click handlers change panels through SelectUi, and Config::AudioTime carries the
 * music's position from one menu to the next.
 */
#include "garage/Menu46.h"

#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "missions/RankSprites.h"
#include "services/Constant.h"
#include "services/FreeGetReward.h"
#include "services/MenuNotifications.h"

namespace {

bool Chinese() {
    return PrefKeys::lang.Get() == "zh";
}

std::string Pick(const char* en, const char* zh) {
    return Chinese() ? zh : en;
}

// A float has at most 39 digits before the point, so 64 characters hold any value with the 0 or 1
// decimals used here.
std::string Fixed(float value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

// Accepts null, so callers can pass references that were not set.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void ReportState(int state) {
    if (Constant* channel = Constant::instance.get()) channel->changeState(state);
}

void ChannelToast(const std::string& text) {
    if (Constant* channel = Constant::instance.get()) channel->showTip(text);
}

}  // namespace

void Menu46::Awake() {
    ReportState(1);
    SetActive(FPS.get(), Config::DEBUG);
    StepLoading = 0;
    FillTexts();
    if (Rank) Rank->SetSprite(RankSprites::ForRank(Config::RANK));
    // Set without notifying, so restoring a saved option does not count as a change by the player.
    if (optLefthand) optLefthand->SetIsOnWithoutNotify(Config::leftHand);
    if (optSound) optSound->SetIsOnWithoutNotify(Config::muteAll);
}

void Menu46::FillTexts() {
    // Noted so that Update can tell when "lang" has changed and the captions must be written
    // again.
    textsLang_ = PrefKeys::lang.Get();
    if (KMtext) {
        KMtext->SetText(Pick("Total Distance : ", "总里程 : ") + Fixed(Config::DistanceKM, 1) +
                        " km");
    }
    if (Speedtext) {
        Speedtext->SetText(Pick("Max Speed : ", "最高车速 : ") +
                           Fixed(Config::MaxSpeed * Config::SpeedAdjust, 0) + " km/h");
    }
    if (Startext) {
        Startext->SetText(
            Pick("Bonus <color=orange>$</color> found : ", "奖金 <color=orange>金币</color> 收获 :") +
            std::to_string(PrefKeys::findstars.Get()) + " / 10");
    }
    if (StarNbLabel) StarNbLabel->SetText(Utils::FormatSpaceNumber(Config::COINS));
}

void Menu46::Start() {
    if (!Config::muteAll) engine::AudioListener::SetPause(false);
    if (engine::GameObject* clic = engine::GameObject::Find("ClicButton"))
        audioClic = clic->GetComponent<engine::AudioSource>();
    // The flag is cleared so that the next menu opens normally. The early return leaves the
    // first-run notifications and `showRate` to that menu.
    if (Config::DirectStartGame) {
        // Play in the garage: straight to the loading panel, the menu never shows.
        Config::DirectStartGame = false;
        onClickLoading();
        return;
    }
    if (!Config::StatOnce) {
        Config::StatOnce = true;
        MenuNotifications::ScheduleFirstRun(LargeIcon.get());
    }
    SelectUi("Menu");
    // Read by the quit prompt: rank 1999 gets uiPubQuitYN, rank 2000 gets uiPubQuitYNR as long as
    // already_rate is 0.
    showRate = Config::RANK >= 2000 && PrefKeys::already_rate.Get() == 0;
}

void Menu46::OnEnable() {
    if (!music) return;
    // Takes up the track where StopMusic left it; under muteMusic only the position is restored.
    music->SetTime(Config::AudioTime);
    if (!music->isPlaying() && !Config::muteMusic) music->Play();
}

void Menu46::Update() {
    // The channel's language button switches the captions at once; the totals follow them.
    if (PrefKeys::lang.Get() != textsLang_) FillTexts();
    if (StepLoading == 1) AdvanceLoading(engine::Time::deltaTime());
}

void Menu46::AdvanceLoading(float dt) {
    countLoadingLabel += dt;
    // The label changes a little over every 0.2 s. Step 0 leaves the text alone, so the one-dot
    // label of step 5 stays through steps 0 and 1.
    if (countLoadingLabel > labelSeconds) {
        countLoadingLabel = 0.0f;
        const std::string label = LoadingLabel(StepLoadingLabel, Chinese());
        if (Loading && !label.empty()) Loading->SetText(label);
        StepLoadingLabel = (StepLoadingLabel + 1) % 6;
    }
    // Without a load the labels keep turning, but the bar and Go do not change.
    if (!loadingLevel) return;
    // A progress of 0.9 counts as a full bar, so Go, which needs more than 0.8, appears once the
    // bar has passed about 0.89.
    if (loadingBar) loadingBar->SetValueWithoutNotify(loadingLevel->progress() / 0.9f);
    if (loadingLevel->progress() <= readyProgress) return;
    // Step 2 ends the polling: Go is shown once per load and the bar stays where it is.
    StepLoading = 2;
    SetActive(BtGo.get(), true);
    SetActive(BtLoading.get(), false);
    engine::Trace::Emit("ready").Float("progress", loadingLevel->progress());
}

std::string Menu46::LoadingLabel(int step, bool chinese) {
    static const char* const english[] = {"", "LOADING.", "LOADING..", "LOADING...", "LOADING..",
                                          "LOADING."};
    static const char* const chinese_[] = {"", "加载中.", "加载中..", "加载中...", "加载中..",
                                           "加载中."};
    // Both tables have six entries; a step outside them gives the empty text, which the caller
    // takes as "keep the label".
    if (step < 0 || step > 5) return {};
    return chinese ? chinese_[step] : english[step];
}

void Menu46::StopMusic() {
    // Returning when nothing plays keeps the position saved earlier from being overwritten. The
    // time is read before Stop for the same reason.
    if (!music || !music->isPlaying()) return;
    Config::AudioTime = music->time();
    music->Stop();
}

void Menu46::onClickLoading() {
    SelectUi("Loading");
    StepLoading = 1;
    StepLoadingLabel = 0;
    countLoadingLabel = 0.0f;
    StopMusic();
    SetActive(BtGo.get(), false);
    SetActive(BtPleasewait.get(), false);
    SetActive(BtLoading.get(), true);
    SetActive(BtHome.get(), true);
    if (loadingBar) loadingBar->SetValueWithoutNotify(0.0f);
    ReportState(9);
    engine::Trace::Emit("load").Str("scene", cityScene);
    loadingLevel = engine::SceneManager::LoadSceneAsync(cityScene);
    // Held so that the finished city waits for onClickPlay instead of replacing the menu by
    // itself.
    if (loadingLevel) loadingLevel->allowSceneActivation = false;
}

void Menu46::onClickPlay() {
    // Activation is released through the pointer, so this comes before the reset. The pointer is
    // static and would otherwise outlive this menu.
    if (loadingLevel) loadingLevel->allowSceneActivation = true;
    loadingLevel.reset();
    SetActive(BtGo.get(), false);
    SetActive(BtHome.get(), false);
    SetActive(BtPleasewait.get(), true);
    engine::Trace::Emit("go");
}

// The city built so far is dropped unwoken: waking it only to leave would run its start (and
// spend one of the first-visit hints) for nothing.
void Menu46::onClickPlayAbort() {
    if (loadingLevel) engine::SceneManager::AbandonLoad(loadingLevel);
    loadingLevel.reset();
    engine::Trace::Emit("loadAbort");
    // Loading the scene anew builds a fresh menu, so the loading panel's buttons and steps need
    // not be put back one by one.
    engine::SceneManager::LoadScene("Menu");
}

void Menu46::onClickGarage() {
    // Checked before anything else, so a missing scene leaves the panels and the music as they
    // are.
    if (!engine::SceneManager::HasScene(garageScene)) {
        engine::Debug::LogWarning("Menu46: no scene \"Garage\" to go to; the menu stays");
        return;
    }
    if (FreeGetReward* offers = FreeGetReward::Instance.get()) offers->FreeGetCar();
    StopMusic();
    SelectUi("None");
    engine::SceneManager::LoadScene(garageScene);
}

void Menu46::Click() {
    if (audioClic) audioClic->Play();
}

void Menu46::onClickOption() {
    Click();
    SelectUi("Option");
}

void Menu46::onClickAbout() {
    Click();
    SelectUi("About");
}

void Menu46::onClickPub() {
    Click();
    SelectUi("Pub");
}

void Menu46::onClickStoryMode() {
    Click();
    SelectUi("StoryMode");
}

void Menu46::onClickBack() {
    Click();
    SelectUi("Menu");
}

void Menu46::onClickQuit() {
    Click();
    SelectUi("Quit");
}

void Menu46::onClickQuitNo() {
    Click();
    SelectUi("Menu");
}

// Whatever was changed and not yet stored reaches the store before the process goes.
void Menu46::onClickQuitYes() {
    engine::PlayerPrefs::Save();
    engine::Application::Quit();
}

void Menu46::onClickQuitRate() {
    // Stored once; from the next Start on `showRate` is false.
    if (PrefKeys::already_rate.Get() == 0) {
        PrefKeys::already_rate.Set(1);
        engine::PlayerPrefs::Save();
    }
    Click();
}

void Menu46::onClickOptionSound() {
    // A missing toggle counts as off.
    Config::muteAll = optSound && optSound->isOn();
    Click();
    PrefKeys::muteall.Set(Config::muteAll ? 1 : 0);
    SaveOption("muteall", Config::muteAll);
    // The pause acts on the listener, so it silences the music without stopping it or losing its
    // place.
    engine::AudioListener::SetPause(Config::muteAll);
}

void Menu46::onClickOptionLefthand() {
    Config::leftHand = optLefthand && optLefthand->isOn();
    Click();
    PrefKeys::lefthand.Set(Config::leftHand ? 1 : 0);
    SaveOption("lefthand", Config::leftHand);
}

// Options are stored at once: a player who changes one and then loses the process keeps it.
void Menu46::SaveOption(const char* key, bool on) {
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("option").Str("name", key).Int("value", on ? 1 : 0);
}

void Menu46::LoadMiniGame() {
    // Checked before StopMusic, so without the scene the player gets a toast and the music plays
    // on.
    if (!engine::SceneManager::HasScene(miniGameScene)) {
        ChannelToast(Pick("The mini-game is not here yet", "小游戏即将推出"));
        return;
    }
    StopMusic();
    engine::SceneManager::LoadScene(miniGameScene);
}

void Menu46::SelectUi(const std::string& name) {
    // These go off first, so each branch below only switches on what it shows. uiPubIas and
    // uiPubQuit are absent because the "Pub" and "Quit" branch sets both every time.
    for (engine::GameObject* panel : {uiMenu.get(), uiOption.get(), uiAbout.get(), uiPub.get(),
                                      uiLoading.get(), uiAds.get(), uiStoryMode.get(), IASi6.get()})
        SetActive(panel, false);
    std::shared_ptr<engine::Sprite> look;
    if (name == "Menu") {
        SetActive(uiMenu.get(), true);
        SetActive(IASi6.get(), true);
        look = background1;
    } else if (name == "About" || name == "Option" || name == "Loading") {
        SetActive(name == "About" ? uiAbout.get() : name == "Option" ? uiOption.get() : uiLoading.get(),
                  true);
        look = background2;
    } else if (name == "StoryMode") {
        SetActive(uiStoryMode.get(), true);
        look = background1;
    } else if (name == "Ads") {
        SetActive(uiAds.get(), true);
        // "Ads" is the one panel that leaves by itself, going to "Menu" after 1.5 s.
        Invoke("ShowMenuPanel", 1.5f, [this] { SelectUi("Menu"); });
        look = background1;
    } else if (name == "Pub" || name == "Quit") {
        const bool quit = name == "Quit";
        SetActive(uiPub.get(), true);
        // "Pub" and "Quit" share uiPub and differ in the part shown inside it; a quit also picks
        // one of two sets of buttons by `showRate`.
        SetActive(uiPubIas.get(), !quit);
        SetActive(uiPubQuit.get(), quit);
        if (quit) {
            SetActive(uiPubQuitYN.get(), !showRate);
            SetActive(uiPubQuitYNR.get(), showRate);
        }
        look = background2;
    } else if (name == "None") {
        look = background1;
    }
    // A name that matches no branch leaves `look` empty: the panels above are off and the
    // background stays as it was.
    if (background && look) background->SetSprite(look);
    StepDraw = name;
    engine::Trace::Emit("panel").Str("name", name);
}
