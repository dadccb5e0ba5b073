/*
 * Tests what the start-up component does when a scene starts: loading the saved player into
 * Config, fitting the screen, setting the language, creating service objects, choosing the
 * handling and placing the player's car. A test fills PlayerPrefs, calls StartScene with a
 * SceneSetup and reads the globals and the scene afterwards. Part of the work is done once per
 * process and the rest at every scene start. Tests that want saved values read again must
 * therefore call Config::Reset between two starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Config.h"
#include "core/CoreContent.h"
#include "vehiclekit/VehicleController.h"
#include "core/PrefKeys.h"
#include "core/StartUp.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUISkin.h"
#include "tests/core/CoreFixture.h"
#include "tests/core/FakeChannel.h"

namespace {

using engine::PlayerPrefs;

// Describes the scene that StartScene builds. The defaults give a scene outside the game on
// channel none, so a test names just the fields it varies.
struct SceneSetup {
    std::string channel = "none";
    bool channelServices = true;
    bool fromInGame = false;
    bool initCAR = false;
    int forceModeNormalDrift = 0;
    // Runs while the scene is built, before the StartUp object exists, so a test can add objects
    // for start-up to find.
    std::function<void()> extra = nullptr;
};

class StartUpTest : public CoreTest {
protected:
    StartUpTest() { RegisterCoreContent(); }

    // Loads a scene made of a start-up component and, unless told otherwise, channel services.
    void StartScene(const SceneSetup& setup) {
        // setup is copied into the builder, which stays registered after this call returns.
        engine::SceneManager::RegisterScene("startup-test", [setup](engine::Scene&) {
            if (setup.channelServices) {
                engine::GameObject::Create("Constant")->AddComponent<FakeChannel>()->channel =
                    setup.channel;
            }
            if (setup.extra) setup.extra();
            auto* startUp = engine::GameObject::Create("StartUp")->AddComponent<StartUp>();
            startUp->FromInGame = setup.fromInGame;
            startUp->initCAR = setup.initCAR;
            startUp->forceModeNormalDrift = setup.forceModeNormalDrift;
        });
        runtime.LoadSceneNow("startup-test");
    }

    static int ObjectsNamed(const std::string& name) {
        int count = 0;
        // Searches the loaded scenes and not just the active one, as objects kept across loads may
        // live in another.
        for (engine::Scene* scene : engine::Runtime::Current()->allScenes()) {
            for (const auto& object : scene->objects()) count += object->name() == name;
        }
        return count;
    }
};

TEST_F(StartUpTest, AFreshStoreStartsANewPlayer) {
    StartScene({});
    EXPECT_EQ(Config::COINS, 0);
    EXPECT_EQ(Config::RANK, -1);
    EXPECT_EQ(Config::CAR, 1);
    EXPECT_EQ(Config::COLORSMOKE, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(Config::TIRE, 0);
    EXPECT_EQ(Config::RENDERER, 0);
    EXPECT_EQ(Config::MaxSpeed, 0.0f);
    EXPECT_EQ(Config::DistanceKM, 0.0f);
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(Config::PadMode, 1);
    EXPECT_EQ(Config::Quality, 0);
    EXPECT_FALSE(Config::muteAll);
    EXPECT_FALSE(Config::muteMusic);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(Config::checkLowFps);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "zh");

    EXPECT_TRUE(Config::isInitailzed);
    EXPECT_NE(Config::guiskin, nullptr);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The fixture's 1280 x 720 screen keeps a layout width of 800, so the height is 800 * 720 /
    // 1280 = 450 and the ratio 1280 / 800 = 1.6.
    EXPECT_TRUE(Config::MiniTablette);
    EXPECT_FLOAT_EQ(Config::FictifHeight, 450.0f);
    EXPECT_FLOAT_EQ(Config::WidthRatio, 1.6f);
}

// Each key as the store holds it, written the way its writers write it.
TEST_F(StartUpTest, EverySavedKeyReachesItsField) {
    PlayerPrefs::SetInt("coins", 1234);
    PlayerPrefs::SetInt("rank", 4100);
    PlayerPrefs::SetInt("car", 3);
    PlayerPrefs::SetInt("tire", 2);
    PlayerPrefs::SetInt("renderer", 4);
    PlayerPrefs::SetFloat("smokecolor-r", 0.2f);
    PlayerPrefs::SetFloat("smokecolor-g", 0.4f);
    PlayerPrefs::SetFloat("smokecolor-b", 0.6f);
    PlayerPrefs::SetFloat("maxspeed", 41.5f);
    PlayerPrefs::SetFloat("distancekm", 12.25f);
    PlayerPrefs::SetInt("lefthand", 0);
    PlayerPrefs::SetInt("pad", 2);
    PlayerPrefs::SetInt("quality", -1);
    PlayerPrefs::SetInt("muteall", 1);
    PlayerPrefs::SetInt("mutemusic", 1);
    PlayerPrefs::SetInt("checklowfps", 2);
    StartScene({});

    EXPECT_EQ(Config::COINS, 1234);
    EXPECT_EQ(Config::RANK, 4100);
    EXPECT_EQ(Config::CAR, 3);
    EXPECT_EQ(Config::TIRE, 2);
    EXPECT_EQ(Config::RENDERER, 4);
    // The store holds no alpha, so it is 1.
    EXPECT_EQ(Config::COLORSMOKE, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Config::MaxSpeed, 41.5f);
    EXPECT_EQ(Config::DistanceKM, 12.25f);
    EXPECT_FALSE(Config::leftHand);
    EXPECT_EQ(Config::PadMode, 2);
    EXPECT_EQ(Config::Quality, -1);
    EXPECT_TRUE(Config::muteAll);
    // The saved muteall has to reach the engine's listener as well as the field.
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(Config::muteMusic);
    // With nothing stored this is true; a stored 2 turns it off.
    EXPECT_FALSE(Config::checkLowFps);
}

TEST_F(StartUpTest, AKeyStoredWithAnotherTypeReadsAsItsDefault) {
    // No value is converted. The stored ones differ from the defaults expected below, so a
    // conversion would show: 500 coins against 0, rank 3000 against -1, pad 0 against 1.
    PlayerPrefs::SetFloat("coins", 500.0f);
    PlayerPrefs::SetString("rank", "3000");
    PlayerPrefs::SetInt("smokecolor-g", 0);
    PlayerPrefs::SetString("lefthand", "0");
    PlayerPrefs::SetFloat("pad", 0.0f);
    PlayerPrefs::SetInt("maxspeed", 30);
    StartScene({});
    EXPECT_EQ(Config::COINS, 0);
    EXPECT_EQ(Config::RANK, -1);
    EXPECT_EQ(Config::COLORSMOKE.g, 1.0f);
    EXPECT_TRUE(Config::leftHand);
    EXPECT_EQ(Config::PadMode, 1);
    EXPECT_EQ(Config::MaxSpeed, 0.0f);
}

TEST_F(StartUpTest, OneTimeSetUpRunsOncePerProcess) {
    PlayerPrefs::SetInt("coins", 10);
    StartScene({});
    EXPECT_EQ(Config::COINS, 10);

    // What happens later in the process stays in the global state, not in the store.
    PlayerPrefs::SetInt("coins", 20);
    PlayerPrefs::SetInt("checklowfps", 3);
    engine::Screen::SetResolution(2340, 1080);
    // The store says 20, the running game 15, and the screen has changed. The second start keeps
    // 15 and the old layout height of 450, where a fresh fit of 2340 x 1080 would give 480.
    Config::COINS = 15;
    StartScene({});
    EXPECT_EQ(Config::COINS, 15);
    EXPECT_FLOAT_EQ(Config::FictifHeight, 450.0f);
    EXPECT_FALSE(Config::checkLowFps);  // this one runs at every scene start

    // Clears the initialised flag, which stands for a new process: coins come from the store and
    // the layout from the new screen.
    Config::Reset();
    StartScene({});
    EXPECT_EQ(Config::COINS, 20);
    EXPECT_FLOAT_EQ(Config::FictifWidth, 1040.0f);
}

TEST_F(StartUpTest, EverySceneStartSetsTheLanguageFromTheChannel) {
    const struct {
        const char* channel;
        const char* lang;
    } cases[] = {{"none", "zh"}, {"xiaomi", "zh"}, {"hwedu", "zh"}, {"overseas", "en"}};
    for (const auto& c : cases) {
        // Stores the opposite of the expected language first, so the check passes only if start-up
        // writes it.
        PlayerPrefs::SetString("lang",
                               c.lang == std::string("zh") ? "en" : "zh");  // a menu's choice
        StartScene({.channel = c.channel});
        EXPECT_EQ(PlayerPrefs::GetString("lang"), c.lang) << c.channel;
    }
}

TEST_F(StartUpTest, WithoutChannelServicesTheSceneStartsAsTheTestChannel) {
    // Leaves out the Constant object; the language comes out as on channel none and one line is
    // logged.
    StartScene({.channelServices = false});
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "zh");
    EXPECT_EQ(log.Count("no channel services"), 1);
}

TEST_F(StartUpTest, ServiceObjectsExistOnceEach) {
    // This scene brings its own IASController, so start-up must not add a second one.
    StartScene({.extra = [] { engine::GameObject::Create("IASController"); }});
    for (const char* name : StartUp::serviceObjects) EXPECT_EQ(ObjectsNamed(name), 1) << name;
    StartScene({});
    // A third start shows that the replacement outlived the load and is not created again.
    StartScene({});
    // The scene's own cross-promotion object went with its scene and was replaced once.
    for (const char* name : StartUp::serviceObjects) EXPECT_EQ(ObjectsNamed(name), 1) << name;
}

TEST_F(StartUpTest, HandlingIsChosenInDrivingScenesAndDriftStaysChosen) {
    // In a driving scene force 2 turns drift on, and drift that was on before stays on with force
    // 0.
    const struct {
        bool fromInGame;
        int force;
        bool driftBefore;
        bool driftAfter;
        int preset;
    } cases[] = {
        {true, 0, false, false, BehaviourPreset::Custom},
        {true, 1, false, false, BehaviourPreset::Custom},
        {true, 2, false, true, BehaviourPreset::Drift},
        {true, 0, true, true, BehaviourPreset::Drift},
        {false, 2, false, false, 42},  // a menu leaves both alone
    };
    for (const auto& c : cases) {
        Config::MODE_DRIFT = c.driftBefore;
        // 42 is a marker: a preset still at 42 after the start was not touched.
        VehicleController::behaviourPreset = 42;
        StartScene({.fromInGame = c.fromInGame, .forceModeNormalDrift = c.force});
        EXPECT_EQ(Config::MODE_DRIFT, c.driftAfter) << c.force << " " << c.driftBefore;
        EXPECT_EQ(VehicleController::behaviourPreset, c.preset) << c.force << " " << c.driftBefore;
    }
}

// Registers a car whose tag carries its number. The car that start-up creates is found under the
// name Player, so tests tell by the tag which prefab was used.
void RegisterCar(int n) {
    engine::Resources::RegisterPrefab("car/Car" + std::to_string(n), [n] {
        engine::GameObject* car = engine::GameObject::Create("Car" + std::to_string(n) + "(Clone)");
        car->SetTag("car" + std::to_string(n));
        return car;
    });
}

TEST_F(StartUpTest, TheCityCarIsCreatedAtTheLastSavedPosition) {
    RegisterCar(3);
    PlayerPrefs::SetInt("car", 3);
    StartScene({.fromInGame = true, .initCAR = true});
    engine::GameObject* car = engine::GameObject::Find("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "car3");
    // No position is saved yet, so this is the built-in starting point.
    EXPECT_EQ(car->transform()->position(), engine::Vector3(-319, 41, -985));
    EXPECT_EQ(car->transform()->rotation(), engine::Quaternion::identity());

    PlayerPrefs::SetFloat("lastposX", 12.0f);
    PlayerPrefs::SetFloat("lastposY", 3.5f);
    PlayerPrefs::SetFloat("lastposZ", -40.0f);
    StartScene({.fromInGame = true, .initCAR = true});
    ASSERT_NE(engine::GameObject::Find("Player"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Player")->transform()->position(),
              engine::Vector3(12, 3.5f, -40));

    // Outside the game no car is made even with initCAR set, and the earlier cars went with their
    // scenes.
    StartScene({.fromInGame = false, .initCAR = true});
    EXPECT_EQ(engine::GameObject::Find("Player"), nullptr);
}

// Both halves in one test: resource registrations last for the whole process.
TEST_F(StartUpTest, AChosenCarWithoutResourceFallsBackWithOneLogLine) {
    PlayerPrefs::SetInt("car", 42);
    StartScene({.fromInGame = true, .initCAR = true});
    EXPECT_EQ(engine::GameObject::Find("Player"), nullptr);  // no cars registered at all yet
    // Neither car 42 nor a fallback exists, and that still gives a single line.
    EXPECT_EQ(log.Count("car/Car"), 1);

    RegisterCar(1);
    // Makes the next start read the saved car again, as CAR is loaded in the one-time part.
    // Clearing the log limits the counts to that start.
    Config::Reset();
    log.lines.clear();
    StartScene({.fromInGame = true, .initCAR = true});
    engine::GameObject* car = engine::GameObject::Find("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "car1");
    EXPECT_EQ(log.Count("saved car 42 does not exist"), 1);
    // Counts the lines with car in them, so a second message about the same problem would fail.
    EXPECT_EQ(log.Count("car"), 1);
    EXPECT_EQ(Config::CAR, 42);  // the stored choice is kept
    EXPECT_EQ(PlayerPrefs::GetInt("car"), 42);
}

TEST_F(StartUpTest, TheControlsOfTheFirstSceneAreRemembered) {
    // The scene creates AllControl before the StartUp object, and Config then refers to it.
    StartScene({.extra = [] { engine::GameObject::Create("AllControl"); }});
    ASSERT_TRUE(Config::AllControl);
    EXPECT_EQ(Config::AllControl->name(), "AllControl");
}

}  // namespace
