#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "channel/ChannelSdk.h"
#include "core/Config.h"
#include "core/CoreContent.h"
#include "core/Health.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "missions/ArrestationMain.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "scenes/FreeFlightContent.h"
#include "scenes/FreeFlightScene.h"
#include "services/ServicesContent.h"
#include "vehicle/VehicleContent.h"
#include "world/CityGenerator.h"
#include "world/WorldContent.h"

using engine::GameObject;

namespace {

void RegisterContentOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServicesContent();
    RegisterCoreContent();
    RegisterWorldContent();
    RegisterVehicleContent();
    RegisterFreeFlightContent();
}

bool Shown(const char* name) {
    GameObject* object = GameObject::Find(name);
    return object && object->activeInHierarchy();
}

bool Press(const char* name) {
    GameObject* object = GameObject::Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

std::string TextOf(const char* name) {
    GameObject* object = GameObject::Find(name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

}  // namespace

// The city as the player gets it, headless, with the dialogs driven through their buttons.
class CityDialogsTest : public ::testing::Test {
protected:
    // One trace file per test: CTest runs the tests of a file in parallel processes.
    CityDialogsTest()
        : tracePath_(::testing::TempDir() + "city-dialogs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl") {
        Config::Reset();
        ManageMission::Current_task_Begin = false;
        engine::PlayerPrefs::DeleteAll();
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(5);
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetDpi(320.0f);
        channel::ChannelSdk::Configure(std::nullopt);
        Health::nextSceneOverride.reset();
        RegisterContentOnce();
        runtime.AddModule(std::make_unique<engine::InputModule>());
        ui = runtime.AddModule(std::make_unique<engine::UiModule>());
        engine::AudioModule::Settings silent;
        silent.output = engine::AudioModule::Output::None;
        runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
        engine::Trace::Open(tracePath_);
    }
    ~CityDialogsTest() override {
        engine::Trace::Close();
        engine::Time::SetTimeScale(1.0f);
    }

    void Boot() {
        runtime.LoadSceneNow("health");
        runtime.RunFor(2.0);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
    }
    // Waits for the dispatcher's first call, accepts it and launches it from the briefing.
    void AcceptAndLaunchTheFirstCall() {
        for (int i = 0; i < 60 * 15 && !Shown("btAccept"); ++i) runtime.Frame();
        ASSERT_TRUE(Press("btAccept"));
        runtime.RunFor(1.1);
        ASSERT_TRUE(Shown("LoadingMission"));
        runtime.Frame();
        ASSERT_TRUE(Press("BtGo"));
        runtime.RunFor(0.1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    std::vector<std::string> TraceLines(const std::string& event) {
        engine::Trace::Close();
        std::ifstream in(tracePath_);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
                found.push_back(line);
        }
        return found;
    }

    engine::Runtime runtime;
    engine::UiModule* ui = nullptr;

private:
    std::string tracePath_;
};

TEST_F(CityDialogsTest, PausedArrestKeepsItsClockThenLosesByTheClockAndCostsRank) {
    PrefKeys::rank.Set(5000);
    PrefKeys::coins.Set(1200);
    PrefKeys::muteall.Set(1);
    Boot();
    AcceptAndLaunchTheFirstCall();
    ASSERT_TRUE(Config::currentRMISSION);
    ASSERT_EQ(Config::currentRMISSION->Type, Config::MissionType::Arrest);
    EXPECT_TRUE(engine::AudioListener::pause()) << "a muted player stays muted after the briefing";
    ArrestationMain* arrest = ArrestationMain::Instance.get();
    ASSERT_NE(arrest, nullptr);

    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_TRUE(Shown("PauseUI"));
    const float clock = arrest->mytime;
    runtime.RunFor(3.0);
    EXPECT_FLOAT_EQ(arrest->mytime, clock) << "the mission clock stands while paused";
    ASSERT_TRUE(Press("PauseResume"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_LT(arrest->mytime, clock);
    EXPECT_TRUE(engine::AudioListener::pause());

    // Two seconds left: the clock runs out with the suspect still free.
    arrest->mytime = 2.0f;
    runtime.RunFor(1.1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    runtime.RunFor(1.1);
    ASSERT_TRUE(Shown("LostUI"));
    const int reward = Config::currentRMISSION->EarnCoin;
    const int points = reward * 7 / 10;  // arrest rewards are whole tens
    EXPECT_EQ(Config::RANK, 5000 - points);
    EXPECT_EQ(PrefKeys::rank.Get(), 5000 - points);
    EXPECT_EQ(Config::COINS, 1200) << "a loss never takes coins";
    EXPECT_EQ(TextOf("LostPoints"), "-" + std::to_string(points));
    EXPECT_FALSE(TextOf("LostReason").empty());

    ASSERT_TRUE(Press("LostAbort"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FALSE(Shown("LostUI"));

    const std::vector<std::string> losses = TraceLines("lose");
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_NE(losses[0].find("\"mission\":" + std::to_string(Config::currentRMISSION->ID) +
                             ",\"reward\":" + std::to_string(reward)),
              std::string::npos)
        << losses[0];
    EXPECT_EQ(TraceLines("pause").size(), 1u);
    EXPECT_EQ(TraceLines("resume").size(), 1u);
}

TEST_F(CityDialogsTest, PauseWhileDrivingFreelyOffersRespawnAtTheNearestSpot) {
    Boot();
    GameObject* car = GameObject::Find("Player");
    ASSERT_NE(car, nullptr);
    const engine::Vector3 away = car->transform()->position() + engine::Vector3(60.0f, 0.0f, 0.0f);
    car->transform()->SetPosition(away);
    runtime.Frame();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(Shown("CanvasDrift")) << "the HUD hides behind the dialog";
    ASSERT_TRUE(Press("PauseRespawn"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("PauseUI"));
    EXPECT_TRUE(Shown("CanvasDrift"));
    const std::vector<SpawnPose> spots =
        FreeFlightScene::SpawnSpots(city::CityGenerator::FreeFlight());
    const SpawnPose& nearest = spots[ManageMission::NearestSpawnSpot(spots, away)];
    EXPECT_LT(Utils::DistanceFast(car->transform()->position(), nearest.position), 1.0f);
}

// The pause dialog hides the drive controls, not the control layer: its pause button stays on
// screen and takes the game out of the pause again.
TEST_F(CityDialogsTest, PauseButtonKeepsDrawingWhilePausedAndResumes) {
    Boot();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(Shown("AllControls"));
    runtime.Frame();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT")) << "no pause button drawn while paused";
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("AllControls"));
    EXPECT_FALSE(Shown("PauseUI"));
}

TEST_F(CityDialogsTest, MissionListOpensFromItsButtonAndTheHintMakesWay) {
    Boot();
    ASSERT_NE(GameObject::Find("TrackTuto"), nullptr) << "a first visit shows the hint";
    ASSERT_TRUE(ui->PressGuiButtonByStyle("MissionsBT"));
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepShowMissions);
    EXPECT_TRUE(Shown("MissionsUI"));
    EXPECT_EQ(TextOf("NextRankText"), "下一级需要<color=orange>1</color>")
        << "the test channel plays in Chinese; a new player needs one point";
    EXPECT_EQ(GameObject::Find("TrackTuto"), nullptr);
    ASSERT_TRUE(Press("MissionsClose"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(Shown("MissionsUI"));
    EXPECT_TRUE(Shown("CanvasDrift"));
}
