#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Health.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "minigame/DataMgr.h"
#include "minigame/Dragon.h"
#include "minigame/MainMgr.h"
#include "minigame/MainUI.h"
#include "minigame/MiniGameContent.h"
#include "minigame/PlayerActor.h"
#include "minigame/PlayerController.h"
#include "minigame/StageMgr.h"
#include "minigame/Sword.h"
#include "minigame/SwordTrigger.h"
#include "tests/support/GameSession.h"

// The mini-game as its menu button opens it: a fresh process, the scene "Main" straight after
// the splash, and the level on top.
class MiniGameTest : public ::testing::Test, protected GameSession {
protected:
    MiniGameTest() : GameSession(3) {
        DataMgr::ResetForProcess();
        RegisterMiniGameContent();
        Health::nextSceneOverride = "Main";
    }
    ~MiniGameTest() override { Health::nextSceneOverride.reset(); }

    void Enter() {
        Boot(0.5);
        ASSERT_TRUE(MainMgr::Instance);
        ASSERT_TRUE(StageMgr::Instance);
        ASSERT_TRUE(PlayerController::Instance);
    }
    // "Start", and the fade that follows.
    void Play() {
        Enter();
        if (HasFatalFailure()) return;
        Click("Start");
        runtime.RunFor(1.0);
        ASSERT_TRUE(MainMgr::Instance->CompareState(MainMgr::MAIN_STATE::GAME));
    }
    static void Click(const std::string& name) { MainUI::Instance->Button_Clicked(name); }

    static PlayerController& player() { return *PlayerController::Instance; }
    static StageMgr& stages() { return *StageMgr::Instance; }
    static Sword& sword() { return *PlayerController::Instance->sword; }
    static engine::Vector3 KnightAt() { return player().player->transform()->position(); }

    // Runs frames until `done` or `seconds` have passed; the time it took.
    double Wait(const std::function<bool()>& done, double seconds) {
        const double start = engine::Time::timeAsDouble();
        RunUntil(done, seconds);
        return engine::Time::timeAsDouble() - start;
    }
    // Starts the end of the current stage as the sword reaching into the room does.
    void EndStage() { stages().Begin_StageEnd(*DragonTriggerOf(stages().activeStage)); }
    static SwordTrigger* DragonTriggerOf(int stage) { return Dragon::Instance->triggers[stage - 1]; }

    // The centre of a widget in screen pixels, where a finger presses it.
    static engine::Vector2 CentreOf(const std::string& name) {
        const engine::Rect r =
            engine::RectTransform::Of(engine::GameObject::Find(name))->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};
