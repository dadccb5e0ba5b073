#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PlayerPrefs.h"
#include "garage/CamGarage.h"
#include "garage/CarInfo.h"
#include "garage/UnlockClock.h"
#include "scenes/GarageSceneContent.h"
#include "tests/support/GameSession.h"

// The garage as a player meets it: a fresh save in a data folder of this test's own, the clock
// fixed at 2024-01-01 00:00 UTC, the scene loaded and its first frames run.
class GarageFixture : public ::testing::Test, protected GameSession {
protected:
    static constexpr double kNow = 1704067200.0;  // 2024-01-01 00:00 UTC

    GarageFixture()
        : GameSession(7),
          folder_(std::filesystem::path(::testing::TempDir()) /
                  ("garage-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_))) {
        std::filesystem::create_directories(folder_);
        engine::Application::SetPersistentDataPath(folder_.string());
        engine::DateTime::StartAt(kNow);
        RegisterGarageSceneContent();
    }
    ~GarageFixture() override {
        engine::DateTime::FollowSystemClock();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Loads the garage as the city's button does, with the saved values read as at start-up.
    void OpenGarage() {
        Config::CAR = PrefKeys::car.Get();
        Config::TIRE = PrefKeys::tire.Get();
        Config::COINS = PrefKeys::coins.Get();
        runtime.LoadSceneNow("Garage");
        runtime.RunFrames(3);  // the other cars load a frame after the first
    }
    // The first visit lies `seconds` before now.
    static void VisitedAgo(double seconds) {
        PrefKeys::secfirstlaunch.Set(UnlockClock::Format(kNow - UnlockClock::kEpoch2010 - seconds));
    }

    static CamGarage& Garage() { return *CamGarage::Instance; }
    std::string LastTrace(const std::string& event) const {
        const auto lines = TraceLines(event);
        return lines.empty() ? std::string() : lines.back();
    }
    // Down, `frames` moves from `from` to `to`, up: a finger dragged one step a frame.
    void Stroke(engine::Vector2 from, engine::Vector2 to, int frames) {
        engine::Input::InjectMouseMove(from);
        engine::Input::InjectMouseButtonDown(0);
        runtime.Frame();
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectMouseMove(
                engine::Vector2::Lerp(from, to, static_cast<float>(i) / frames));
            runtime.Frame();
        }
        engine::Input::InjectMouseButtonUp(0);
        runtime.Frame();
    }
    // A number of a trace line by its key; -1 when the line has no such key.
    static double Field(const std::string& line, const std::string& key) {
        const auto at = line.find("\"" + key + "\":");
        return at == std::string::npos ? -1.0 : std::stod(line.substr(at + key.size() + 3));
    }
    static bool Has(const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    static inline int serial_ = 0;
    std::filesystem::path folder_;
};
