/*
 * Gives the core tests a shared starting point by clearing process-wide state and fixing the
 * random seed and screen, with a log capture and a runtime at hand.
 */
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "core/Health.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TraceCapture.h"
#include "vehiclekit/VehicleController.h"

// A fresh process as far as the game's global state goes: a new player on a 1280 x 720 screen.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        Config::Reset();
        engine::PlayerPrefs::DeleteAll();
        Health::nextSceneOverride.reset();
        VehicleController::behaviourPreset = BehaviourPreset::Custom;
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(7);
        engine::Screen::SetResolution(1280, 720);
        // 1280 / 320 is a long side of 4.0 inches, for which StartUpTest expects the MiniTablette
        // flag.
        engine::Screen::SetDpi(320.0f);
    }

    // Declared before runtime, so it is built first and destroyed last.
    LogCapture log;
    engine::Runtime runtime;
};
