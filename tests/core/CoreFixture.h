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
#include "vehiclekit/VehicleController.h"

// The run's trace, in a file of the test's own.
class TraceCapture {
public:
    TraceCapture()
        : path_(::testing::TempDir() + "gamecore-trace-" + std::to_string(::getpid()) + "-" +
                std::to_string(++serial_) + ".jsonl") {
        engine::Trace::Open(path_);
    }
    ~TraceCapture() { engine::Trace::Close(); }
    // The lines whose event is `event`.
    std::vector<std::string> Events(std::string_view event) const {
        std::ifstream in(path_);
        std::vector<std::string> found;
        const std::string tag = "\"event\":\"" + std::string(event) + "\"";
        for (std::string line; std::getline(in, line);) {
            if (line.find(tag) != std::string::npos) found.push_back(line);
        }
        return found;
    }

private:
    static inline int serial_ = 0;
    std::string path_;
};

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
        engine::Screen::SetDpi(320.0f);
    }

    LogCapture log;
    engine::Runtime runtime;
};
