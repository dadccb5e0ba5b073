#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

class CheckPointItem;
class MainUI;

// The mini-game's flow: menu, play, new game and the result. It loads the level scene "Stage"
// on top of its own.
class MainMgr : public engine::Behaviour {
public:
    enum class MAIN_STATE { NONE = 0, MENU = 1, GAME = 2, RESULT = 3 };

    static inline engine::Ref<MainMgr> Instance;
    static constexpr const char* stageScene = "Stage";

    MAIN_STATE state = MAIN_STATE::NONE;
    engine::Ref<MainUI> mainUI;
    engine::Ref<CheckPointItem> checkPoint_Curr;

    void Awake() override;
    void Start() override;

    void Game_Menu();
    void Game_Play();
    void Game_New();
    void Game_Over();
    bool CompareState(MAIN_STATE s) const { return state == s; }
    void Set_CheckPoint(CheckPointItem* item);

    static const char* StateName(MAIN_STATE s);

private:
    void SetState(MAIN_STATE s);
    engine::Coroutine ResultLater();
};
