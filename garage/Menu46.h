#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Image;
class Slider;
class Sprite;
class Text;
class Texture2D;
class Toggle;
}  // namespace engine

// The main menu ("Menu"): the player's totals, the options and about pages, the quit prompt,
// the ways to the garage and the mini-game, and the city loaded behind the loading panel until
// the player presses Go. On an installation's first run it schedules the notifications.
class Menu46 : public engine::Behaviour {
public:
    static constexpr const char* cityScene = "FreeFlight";
    static constexpr const char* garageScene = "Garage";
    static constexpr const char* miniGameScene = "Main";
    static constexpr float labelSeconds = 0.2f;  // between two loading labels
    static constexpr float readyProgress = 0.8f;  // the load's progress at which Go shows

    engine::Ref<engine::GameObject> uiMenu, uiOption, uiAbout, uiPub, uiPubIas, uiPubQuit;
    engine::Ref<engine::GameObject> uiPubQuitYN, uiPubQuitYNR, uiLoading, uiAds, uiStoryMode;
    engine::Ref<engine::GameObject> IASi6;  // the cross-promotion slot
    engine::Ref<engine::Image> background;
    std::shared_ptr<engine::Sprite> background1, background2;
    engine::Ref<engine::Image> Rank;
    engine::Ref<engine::Toggle> optSound, optLefthand;
    engine::Ref<engine::Text> Loading, KMtext, Speedtext, Startext, StarNbLabel;
    engine::Ref<engine::GameObject> BtGo, BtLoading, BtHome, BtPleasewait;
    engine::Ref<engine::Slider> loadingBar;  // the load's progress / 0.9
    std::shared_ptr<engine::Texture2D> LargeIcon;  // the notifications' picture
    engine::Ref<engine::AudioSource> audioClic;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::GameObject> FPS;

    std::string StepDraw;
    int StepLoading = 0;  // 0 idle, 1 loading, 2 ready
    int StepLoadingLabel = 0;
    float countLoadingLabel = 0.0f;
    bool showRate = false;
    // The city being loaded behind the loading panel, activation held until Go.
    static inline std::shared_ptr<engine::AsyncOperation> loadingLevel;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void onClickLoading();
    void onClickPlay();
    void onClickPlayAbort();
    void onClickGarage();
    void onClickOption();
    void onClickAbout();
    void onClickPub();
    void onClickStoryMode();
    void onClickBack();
    void onClickQuit();
    void onClickQuitNo();
    void onClickQuitYes();
    void onClickQuitRate();
    void onClickOptionSound();
    void onClickOptionLefthand();
    void LoadMiniGame();

    void SelectUi(const std::string& name);
    // The text of loading label `step` (0..5); empty for 0, which leaves the text as it is.
    static std::string LoadingLabel(int step, bool chinese);

private:
    std::string textsLang_;  // the "lang" the totals were written in

    void FillTexts();
    void Click();
    void StopMusic();
    void AdvanceLoading(float dt);
    static void SaveOption(const char* key, bool on);
};
