#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "missions/ManageMission.h"
#include "services/LocalizationManager.h"
#include "tests/support/LogCapture.h"

// A new player in a fresh process, on a 1280 x 720 screen, with a runtime of the test's own.
class HudTest : public ::testing::Test {
protected:
    HudTest() {
        Config::Reset();
        LocalizationManager::Reset();
        ManageMission::Current_task_Begin = false;
        engine::PlayerPrefs::DeleteAll();
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(11);
        engine::Screen::SetResolution(1280, 720);
        engine::Time::SetTimeScale(1.0f);
    }
    ~HudTest() override { engine::Time::SetTimeScale(1.0f); }

    // The player's car as the HUD sees it: an object named "Player".
    engine::GameObject* Car(const engine::Vector3& at = {}, float yaw = 0.0f) {
        engine::GameObject* car = engine::GameObject::Create("Player");
        car->SetTag("Player");
        car->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        return car;
    }

    LogCapture log;
    engine::Runtime runtime;
};
