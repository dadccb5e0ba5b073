#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class TransitionItem;

// The mini-game's interface: the menu and game views, the pause, result and skip popups, the
// on-screen controls, the fade and the sword length. Every button goes through Button_Clicked
// by its name.
class MainUI : public engine::Behaviour {
public:
    enum class MAIN_VIEW { MENU = 0, GAME = 1 };
    enum class MAIN_POPUP { PAUSED = 0, RESULT = 1, TRANSFER = 2, NONE = 3 };

    static inline engine::Ref<MainUI> Instance;
    static constexpr const char* menuScene = "Menu";

    std::array<engine::GameObject*, 2> views{};
    std::array<engine::GameObject*, 3> popups{};
    engine::GameObject* controls = nullptr;
    TransitionItem* transition = nullptr;
    engine::Text* text_Length = nullptr;

    void Awake() override;

    void Init();
    void Show_View(MAIN_VIEW v);
    void Show_Popup(MAIN_POPUP p);
    void Show_MenuView(std::function<void()> callback);
    void Show_GameView();
    void Show_ResultView();
    void Update_Infos();
    void Change_State(int state);
    void Play_Sound();
    void LoadMenuScene();
    void Button_Clicked(const std::string& name);
    void Show_Controls(bool show);

    MAIN_POPUP popup() const { return popup_; }

private:
    void Transfer();
    void TransferReward();

    MAIN_POPUP popup_ = MAIN_POPUP::NONE;
};
