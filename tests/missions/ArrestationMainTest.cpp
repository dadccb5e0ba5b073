/*
 * Runs the arrest mission from its launch to a win or a loss. The fixture builds a player, a
 * suspect and an accepted call, then launches through ManageMission so that ArrestationMain is
 * created as in play. Tests move the suspect, report contacts or shorten the clock, and read the
 * outcome from the static Config steps and the trace. Win and loss share those steps, so several
 * tests check that whichever comes first is not overturned by a late contact or a delayed win.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "missions/ArrestationMain.h"
#include "missions/CallTexts.h"
#include "missions/MissionPrefabs.h"
#include "services/Constant.h"
#include "vehicle/GyroManage.h"
#include "world/CityLayout.h"

using MissionType = Config::MissionType;
using Status = Config::ArrestStatusType;

// An accepted arrest call whose suspect stands 95 m ahead of the player, launched through the
// mission lifecycle's Go.
class ArrestTest : public DispatchTest {
protected:
    ArrestTest() {
        // Registered prefabs outlive a single test, so the mission is registered only by the first
        // one that needs it.
        if (!engine::Resources::HasPrefab("mission/M5-prefab")) {
            engine::Resources::RegisterPrefab("mission/M5-prefab", [] {
                static const city::CityLayout noCity;
                return MissionPrefabs::Build({MissionPrefabs::arrestPrefab, MissionType::Arrest, 0},
                                             noCity);
            });
        }
        {
            engine::ConstructionScope scope;
            player = Car({0.0f, 0.0f, 0.0f});
            lights = player->AddComponent<GyroManage>();
            manager = engine::GameObject::Create("Missions")->AddComponent<ManageMission>();
            manager->allSpawnSpot = {{{0.0f, 0.0f, 0.0f}, engine::Quaternion::identity()}};
            // 95 m is just outside the 90 m at which the suspect flees, so each test starts with
            // the chase not yet begun.
            suspect = TrafficCarAt({0.0f, 0.0f, 95.0f}, 0.0f);
        }
        call = Call(1, MissionType::Arrest);
        call->PrefabID = MissionPrefabs::arrestPrefab;
        call->Timeleft = 30.0f;
        call->EarnCoin = 900;
        call->ArrestProfile = Config::ProfileType::Drunk;
        call->DefaultObjectif = "Stop the stolen car";
        call->ArrestCar = suspect;
        Config::currentRMISSION = call;
        runtime.Frame();
        suspect->SetArrestStatus(Status::Wait);
        Config::MissionStep = Config::mstepLoading;
        manager->onClickLaunchMission();
        runtime.Frame();
        // The mission object exists only after the launch and a frame. This is a plain pointer, so
        // it must not be used once the prefab has been destroyed.
        arrest = ArrestationMain::Instance.get();
    }

    void MoveSuspect(float z) {
        suspect->transform()->SetPosition({0.0f, 0.0f, z});
        runtime.Frame();
    }
    // Contact callbacks, as the suspect reports them within one physics step.
    void Contacts(int n) {
        for (int i = 0; i < n; ++i) arrest->SetCarDamage();
    }

    GyroManage* lights = nullptr;
    TrafficCar* suspect = nullptr;
    std::shared_ptr<OneRMission> call;
    ArrestationMain* arrest = nullptr;
};

TEST_F(ArrestTest, SuspectDrivesOnUntilThePlayerComesWithinNinetyMetresThenFlees) {
    ASSERT_TRUE(arrest);
    ASSERT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(suspect->myArrestMission.get(), arrest);
    EXPECT_EQ(TextOf(arrest->ArrestObjectif.get()), "Stop the stolen car");
    EXPECT_EQ(TextOf(arrest->ArrestProfile.get()), "Drunk");
    RunFor(1.0f);
    EXPECT_EQ(suspect->GetArrestStatus(), Status::Wait);
    EXPECT_FALSE(lights->isActive);

    // Outside the running mission nothing starts the chase.
    ManageMission::Current_task_Begin = false;
    // At 40 m the suspect is far inside the range, so only the state of the mission holds the
    // chase back.
    Config::Step = Config::stepPause;
    MoveSuspect(40.0f);
    EXPECT_EQ(suspect->GetArrestStatus(), Status::Wait);

    // Only the task flag is put back, while Config::Step stays at stepPause, and the suspect flees
    // all the same.
    ManageMission::Current_task_Begin = true;
    MoveSuspect(89.0f);
    EXPECT_EQ(suspect->GetArrestStatus(), Status::Run);
    EXPECT_TRUE(lights->isActive) << "lights and siren come on as the suspect flees";
    EXPECT_EQ(Events("flee").size(), 1u);
}

TEST_F(ArrestTest, ContactsAddDamageAndTheWinComesOnceEightTenthsAfterTheArrest) {
    const float step = engine::Time::fixedDeltaTime();
    Contacts(3);
    EXPECT_FLOAT_EQ(arrest->CarDamage, 3 * 0.15f * step) << "callbacks of one step add up";
    // The bar is full at 0.9. With 0.15 added for each second of contact, one steady contact needs
    // 6 s to fill it.
    EXPECT_NEAR(arrest->ArrestProgress->fillAmount(), arrest->CarDamage / 0.9f, 1e-5f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(arrest->CarDamage, 3 * 0.15f * step) << "no contact, no damage";

    while (!arrest->isFinnished) Contacts(1);
    EXPECT_EQ(TextOf(arrest->ArrestObjectif.get()), "Great Job !");
    EXPECT_TRUE(suspect->crashed);
    const float done = arrest->CarDamage;
    // The win is due 0.8 s after the arrest: at 0.76 s the game still runs, and the next 0.06 s
    // reach 0.82. The contacts in between must neither add damage nor shift that moment.
    RunFor(0.76f);
    Contacts(50);
    EXPECT_EQ(arrest->CarDamage, done);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    RunFor(0.06f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    // Contacts after the win must not trigger it again. Config::Step would look the same after a
    // second win, so the wins are counted in the trace.
    Contacts(50);
    RunFor(2.0f);
    EXPECT_EQ(Events("arrested").size(), 1u);
    int wins = 0;
    for (const std::string& line : Events("step"))
        wins += line.find("\"step\":9,\"missionStep\":3") != std::string::npos;
    EXPECT_EQ(wins, 1);
}

TEST_F(ArrestTest, PhysicalContactWithThePlayerCarCountsEveryStepItLasts) {
    suspect->SetArrestStatus(Status::Run);
    auto* suspectBody = suspect->gameObject()->AddComponent<engine::Rigidbody>();
    suspectBody->SetUseGravity(false);
    // The suspect must stay where he is put: kinematic, he is not pushed away by the player's car,
    // and the contact lasts.
    suspectBody->SetIsKinematic(true);
    suspect->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
    suspect->body = suspectBody;
    MoveSuspect(10.0f);
    auto* playerBody = player->AddComponent<engine::Rigidbody>();
    playerBody->SetUseGravity(false);
    player->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
    // Both boxes are 4 long and their centres are 3.5 apart, so they overlap by 0.5 and touch from
    // the first step.
    player->transform()->SetPosition({0.0f, 0.0f, 6.5f});
    for (int i = 0; i < 25; ++i) {
        // The contact takes speed from the player's car, so it is set again before each frame to
        // keep the push going.
        playerBody->SetVelocity({0.0f, 0.0f, 2.0f});
        runtime.Frame();
    }
    const float pushed = arrest->CarDamage;
    // Asking for more than 15 steps' worth out of 25 frames leaves room for frames in which no
    // contact is reported.
    EXPECT_GT(pushed, 15 * 0.15f * engine::Time::fixedDeltaTime());
    player->transform()->SetPosition({0.0f, 0.0f, -20.0f});
    playerBody->SetVelocity(engine::Vector3::zero());
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(arrest->CarDamage, pushed) << "damage stops with the contact";
}

TEST_F(ArrestTest, ClockLosesBelowOneSecondAndLaterContactCountsForNothing) {
    arrest->mytime = 2.0f;
    // The clock loses once it falls below 1 s: 2.0 - 0.98 = 1.02 still runs, and another 0.04
    // brings it to 0.98.
    RunFor(0.98f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    RunFor(0.04f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    // A loss leaves the mission step where it was, while a win moves it on to mstepEnd.
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_EQ(Config::failedExplication, "You were too <color=orange>slow</color>...");
    EXPECT_EQ(TextOf(arrest->ArrestTimeleft.get()), "00:00");
    EXPECT_FALSE(arrest->MissionUI->activeSelf());

    // At a physics step of 0.02 s, 400 contacts would add 1.2, more than the 0.9 of a full bar, so
    // this would be an arrest if contacts still counted.
    Contacts(400);
    RunFor(2.0f);
    EXPECT_EQ(arrest->CarDamage, 0.0f);
    EXPECT_FALSE(suspect->crashed);
    EXPECT_EQ(Config::Step, Config::stepFinFailed) << "a touch in the loss dialog cannot win";
}

TEST_F(ArrestTest, ArrestFollowedByALossBeforeTheWinIsDueStaysLost) {
    while (!arrest->isFinnished) Contacts(10);
    // 0.3 s falls inside the 0.8 s between arrest and win, so the loss comes while the win is
    // still waiting. The full second afterwards passes the moment it was due.
    RunFor(0.3f);
    Config::failedExplication = "Don't fall in the water !";
    manager->LostMission();
    RunFor(1.0f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

TEST_F(ArrestTest, EachWatchedVideoAddsNinetySecondsAndALateOneAddsNothing) {
    engine::GameObject* services = engine::GameObject::Create("Constant");
    auto* channel = services->AddComponent<Constant>();
    ASSERT_TRUE(channel->isTest) << "videos count as watched at once";
    const float before = arrest->mytime;
    arrest->gettime();
    arrest->gettime();
    EXPECT_FLOAT_EQ(arrest->mytime, before + 180.0f);

    // The mission goes away while the reward channel lives on, so the event fired next must not
    // reach the destroyed object.
    engine::Object::DestroyImmediate(engine::GameObject::Find("M5-prefab"));
    channel->InvokeRewardEvent();  // the channel reports the last video once more
    EXPECT_FALSE(ArrestationMain::Instance);
}

TEST_F(ArrestTest, TimeLeftBlinksInItsLastFifteenSecondsAndUnknownProfilesShowTheirNumber) {
    struct Case {
        float t;
        bool forceWhite;
        const char* text;
        bool red;
    };
    // The colour flips with t x 1.5 rounded, a half to the even neighbour: red on even.
    for (const Case& c : {Case{20.0f, false, "00:20", false}, Case{15.0f, false, "00:15", true},
                          Case{14.0f, false, "00:14", false}, Case{1.0f, false, "00:01", true},
                          Case{1.0f, true, "00:01", false}, Case{0.9f, false, "00:00", false}}) {
        // 15 x 1.5 = 22.5 rounds to 22, even, so red; 14 x 1.5 = 21 is odd, so not red; 1.5 rounds
        // to 2, red again. 20 gives an even 30 but lies outside the last fifteen seconds.
        // forceWhite overrides the blink, and the text drops fractions, so 0.9 reads 00:00.
        arrest->RefreshArrestTimeleft(c.t, c.forceWhite);
        EXPECT_EQ(TextOf(arrest->ArrestTimeleft.get()), c.text) << c.t;
        EXPECT_EQ(arrest->ArrestTimeleft->color() == engine::Color::red(), c.red) << c.t;
    }
    // For a profile without a text, the second argument chooses between the bare number and the
    // Chinese word for unknown; 8 shows that a known profile gets its own word.
    EXPECT_EQ(CallTexts::Profile(12, false), "12");
    EXPECT_EQ(CallTexts::Profile(12, true), "未知");
    EXPECT_EQ(CallTexts::Profile(8, true), "侵略性");
}
