#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/core/Trace.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiModule.h"
#include "hud/CameraMove.h"
#include "missions/ManageMission.h"
#include "scenes/FreeFlightContent.h"
#include "scenes/FreeFlightScene.h"
#include "services/ServicesContent.h"
#include "vehicle/ControllerManager.h"
#include "vehicle/VehicleContent.h"
#include "world/CityGenerator.h"
#include "world/WorldContent.h"

using engine::GameObject;
using engine::Vector3;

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

}  // namespace

// A first start of the game on a 1280 x 720 phone, headless, with the trace of the run.
class FreeFlightTest : public ::testing::Test {
protected:
    FreeFlightTest()
        : tracePath_(::testing::TempDir() + "freeflight-" + std::to_string(::getpid()) + "-" +
                     std::to_string(++serial_) + ".jsonl") {
        Config::Reset();
        ManageMission::Current_task_Begin = false;
        engine::PlayerPrefs::DeleteAll();
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(3);
        engine::Screen::SetResolution(1280, 720);
        engine::Screen::SetDpi(320.0f);
        channel::ChannelSdk::Configure(std::nullopt);
        Health::nextSceneOverride.reset();
        RegisterContentOnce();
        previousSink_ =
            engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
                if (level != engine::LogLevel::Info) problems.emplace_back(line);
            });
        runtime.AddModule(std::make_unique<engine::InputModule>());
        runtime.AddModule(std::make_unique<engine::UiModule>());
        engine::AudioModule::Settings silent;
        silent.output = engine::AudioModule::Output::None;
        runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
        engine::Trace::Open(tracePath_);
    }
    ~FreeFlightTest() override {
        engine::Trace::Close();
        engine::Debug::SetSink(previousSink_);
    }

    // Boots like the game: the splash, its next scene, and whatever that leads to.
    void Boot(double seconds) {
        runtime.LoadSceneNow("health");
        runtime.RunFor(seconds);
    }
    std::vector<std::string> TraceLines(const std::string& event) const {
        std::ifstream in(tracePath_);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
                found.push_back(line);
        }
        return found;
    }
    static GameObject* Car() { return GameObject::Find("Player"); }

    engine::Runtime runtime;
    std::vector<std::string> problems;  // warnings and errors of the run

private:
    static inline int serial_ = 0;
    std::string tracePath_;
    engine::Debug::Sink previousSink_;
};

TEST_F(FreeFlightTest, GameBootsIntoTheCityWithTheCarOnTheNearestSpawnSpot) {
    Boot(2.0);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);

    const auto steps = TraceLines("step");
    ASSERT_FALSE(steps.empty());
    EXPECT_NE(steps.back().find("\"step\":5,\"missionStep\":0"), std::string::npos) << steps.back();

    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    const std::vector<SpawnPose> spots =
        FreeFlightScene::SpawnSpots(city::CityGenerator::FreeFlight());
    const SpawnPose& nearest = spots[ManageMission::NearestSpawnSpot(
        spots, {PrefKeys::lastposX.defaultValue(), 0.0f, PrefKeys::lastposZ.defaultValue()})];
    EXPECT_LT(Utils::DistanceFast(car->transform()->position(), nearest.position), 1.0f)
        << "placed at the spawn spot nearest the first-run position, and resting there";

    EXPECT_TRUE(Config::AllControl && Config::AllControl->activeInHierarchy());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_TRUE(GameObject::Find("LeftPad")->activeInHierarchy());
    EXPECT_FALSE(GameObject::Find("SteerPad")->activeSelf()) << "button steering by default";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(FreeFlightTest, ChaseCameraSitsBehindAndAboveTheCarOnceTheViewHasSwungBack) {
    Boot(6.0);
    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    auto* cam = GameObject::Find("Main Camera")->GetComponent<CameraMove>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->isRotation) << "the start view has swung back behind the car";
    const Vector3 toCamera = cam->transform()->position() - car->transform()->position();
    EXPECT_LT(Vector3::Dot(toCamera, car->transform()->forward()), -4.0f);
    EXPECT_GT(toCamera.y, 3.0f);
    EXPECT_LT(toCamera.magnitude(), 13.0f);
}

TEST_F(FreeFlightTest, HoldingGasDrivesTheCarAndTheCameraFollows) {
    Boot(2.0);
    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform()->position();
    ControllerManager::Instance()->GasButtonDown();
    runtime.RunFor(3.0);
    ControllerManager::Instance()->GasButtonUp();
    const Vector3 driven = car->transform()->position() - start;
    EXPECT_GT(Vector3(driven.x, 0.0f, driven.z).magnitude(), 10.0f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "free driving stays in Step 5";
    auto* cam = GameObject::Find("Main Camera")->GetComponent<CameraMove>();
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), car->transform()->position()), 14.0f);
}

TEST_F(FreeFlightTest, DrivingOntoAStarOfTheCityPaysItsBonus) {
    Boot(2.0);
    GameObject* car = Car();
    ASSERT_NE(car, nullptr);
    const city::Star& star = city::CityGenerator::FreeFlight().stars.front();
    car->transform()->SetPosition(star.position);
    runtime.RunFor(0.5);
    EXPECT_EQ(Config::COINS, 10000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("star-" + std::to_string(star.id)), 1);
    EXPECT_EQ(PrefKeys::findstars.Get(), 1);
    EXPECT_FALSE(GameObject::Find("Star" + std::to_string(star.id))->activeSelf());
    EXPECT_NE(GameObject::Find("FindBonusUi"), nullptr) << "the bonus panel tells the player";
}
