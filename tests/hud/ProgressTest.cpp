/*
 * Covers saving the driving progress, the coin reward and the camera that follows the car. The
 * first two read results from the global Config, from the stored preferences and, for the reward,
 * from a trace file; the last lets simulated time run until the camera comes to rest.
 */
#include <unistd.h>

#include <fstream>
#include <string>

#include "HudFixture.h"
#include "core/PrefKeys.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "hud/CarSmoothFollow.h"
#include "hud/UIActive.h"
#include "services/Constant.h"

using engine::GameObject;
using engine::Vector3;

TEST_F(HudTest, OpeningTheRewardPanelSavesTheDrivingProgress) {
    Car({-120.5f, 43.0f, 800.25f});
    Config::DistanceKM = 3.5f;
    Config::MaxSpeed = 41.0f;
    GameObject* panel = GameObject::Create("Canvas");
    // Closed before the component is added, so that opening the panel below is what triggers the
    // save.
    panel->SetActive(false);
    panel->AddComponent<UIActive>();
    EXPECT_FALSE(PrefKeys::lastposX.Exists()) << "nothing is saved while the panel is closed";

    panel->SetActive(true);
    EXPECT_FLOAT_EQ(PrefKeys::distancekm.Get(), 3.5f);
    EXPECT_FLOAT_EQ(PrefKeys::maxspeed.Get(), 41.0f);
    EXPECT_FLOAT_EQ(PrefKeys::lastposX.Get(), -120.5f);
    EXPECT_FLOAT_EQ(PrefKeys::lastposY.Get(), 43.0f);
    EXPECT_FLOAT_EQ(PrefKeys::lastposZ.Get(), 800.25f);
}

TEST_F(HudTest, CoinRewardPaysOnlyForAWatchedVideo) {
    auto* panel = GameObject::Create("Canvas")->AddComponent<UIActive>();
    Config::COINS = 250;
    panel->RewardCoin();
    EXPECT_EQ(Config::COINS, 250) << "no channel services, no video, no coins";
    EXPECT_EQ(log.Count("no channel services"), 1);

    auto* channel = GameObject::Create("Constant")->AddComponent<Constant>();
    ASSERT_TRUE(channel->isTest) << "a watched video is reported at once in test mode";
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string trace =
        ::testing::TempDir() + "reward-" + std::to_string(::getpid()) + ".jsonl";
    engine::Trace::Open(trace);
    panel->RewardCoin();
    // Closed before the file is read back, so that the reward line is on disk.
    engine::Trace::Close();
    EXPECT_EQ(Config::COINS, 3250);
    EXPECT_EQ(PrefKeys::coins.Get(), 3250);
    std::ifstream in(trace);
    std::string line;
    // Stops with the first reward line still in the variable; if there is none, the string ends up
    // empty and the check below fails.
    while (std::getline(in, line) && line.find("\"reward\"") == std::string::npos) {
    }
    EXPECT_NE(line.find("\"event\":\"reward\",\"offer\":\"coins\",\"bonus\":3000,\"coins\":3250"),
              std::string::npos)
        << "the trace keeps the coin total after the reward: " << line;
}

TEST_F(HudTest, SmoothFollowCameraSettlesBehindAndAboveTheCar) {
    GameObject* car = Car({0.0f, 0.0f, 0.0f}, 90.0f);
    auto* body = car->AddComponent<engine::Rigidbody>();
    // Without gravity and kinematic, the car stays at the origin while the camera settles.
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    auto* follow = GameObject::Create("Camera")->AddComponent<CarSmoothFollow>();
    runtime.RunFor(5.0);
    const Vector3 at = follow->transform()->position();
    EXPECT_NEAR(at.x, -follow->distance, 0.05f) << "behind a car that faces +x";
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    EXPECT_NEAR(at.y, follow->height, 0.05f);
    const Vector3 look = follow->transform()->forward();
    // From the camera to a point lookAtHeight above the car; a dot product over 0.999 means less
    // than about 2.6 degrees off.
    const Vector3 wanted = (Vector3(0.0f, follow->lookAtHeight, 0.0f) - at).normalized();
    EXPECT_GT(Vector3::Dot(look, wanted), 0.999f);
}
