/*
 * Plays two missions of the city from the accepted call onwards, and checks how they end and what
 * they leave behind on the player's car. A test begins with Take, which boots with a chosen order,
 * accepts the call and runs one frame; after that the car's speed, its place or the mission's
 * clock is set by hand instead of by driving. Outcomes are read from Config::Step, from the
 * mission objects' fields and from trace lines. Those lines add up over the retries within a test,
 * so a later attempt is judged by the last entry or by the full list.
 */
#include <gtest/gtest.h>

#include <string>

#include "CityDispatchFixture.h"
#include "engine/core/ConstructionScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/FollowCar.h"
#include "missions/ReachSpeed.h"
#include "traffic/AICarController.h"
#include "vehiclekit/VehicleController.h"

namespace {

using engine::Vector3;

// The game in the city, its first call taken: a top-speed run ("currentmission" 7) or an
// escort (9).
class SpeedEscortTest : public CityDispatchTest {
protected:
    // The test channel plays in Chinese.
    void Take(int orderIndex) {
        PrefKeys::currentmission.Set(orderIndex);
        Boot();
        // Read between Boot and AcceptAndGo, because the top-speed run raises maxspeed to 300 once
        // it has started; a later read would record the raised value as the car's own.
        ownTop = Controller()->maxspeed;
        AcceptAndGo();
        runtime.Frame();
    }
    static VehicleController* Controller() {
        return Object("Player")->GetComponent<VehicleController>();
    }
    // The car at `shown` km/h on the speed gauge, going straight ahead.
    static void Speed(float shown) {
        engine::GameObject* car = Object("Player");
        // The gauge shows the speed times SpeedAdjust, so dividing by it gives the velocity to
        // set. The whole vector is replaced, sideways and vertical motion included.
        car->GetComponent<engine::Rigidbody>()->SetVelocity(car->transform()->forward() *
                                                            (shown / Config::SpeedAdjust));
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const std::string& line : TraceLines("report")) {
            // The key with its opening quote is 10 characters long, so `at` is the first character
            // of the value, which runs to the next quote: "reason":"time" gives time. The key has
            // to be present in each report line.
            const auto at = line.find("\"reason\":\"") + 10;
            out.push_back(line.substr(at, line.find('"', at) - at));
        }
        return out;
    }
    // Out of the top-speed run: won and continued, lost and given up, or through the pause
    // dialog's retry or abort.
    void Leave(const std::string& how) {
        // A failed ASSERT in here ends only this helper; the calling test goes on with its own
        // checks.
        if (how == "win") {
            Speed(255.0f);
            RunFor(1.5);
            ASSERT_EQ(Config::Step, Config::stepWinMission);
            ASSERT_TRUE(RunUntil([] { return Shown("WinContinue"); }, 3.0));
            ASSERT_TRUE(Press("WinContinue"));
        } else if (how == "loss") {
            // Cutting the clock to 0.1 s makes the following 0.5 s enough to lose, without waiting
            // out the mission's time.
            ReachSpeed::Instance->mytime = 0.1f;
            RunFor(0.5);
            ASSERT_EQ(Config::Step, Config::stepFinFailed);
            ASSERT_TRUE(RunUntil([] { return Shown("LostAbort"); }, 3.0));
            ASSERT_TRUE(Press("LostAbort"));
        } else {
            PauseDialog()->askForPause();
            if (how == "retry") {
                PauseDialog()->onClick_RetryingMission();
            } else {
                // Despite its name, onClick_Retry is the abort; the retry goes through
                // onClick_RetryingMission above.
                PauseDialog()->onClick_Retry();
            }
        }
    }
    float ownTop = 0.0f;  // km/h, the car's engine top before the call

    // The player car put `metres` straight behind the escorted car, standing.
    static void Behind(const AICarController* escorted, float metres) {
        // The car takes the escorted car's rotation and no velocity, so `metres` alone sets the
        // gap. The half metre of height hardly counts: at 90 m the straight line becomes about
        // 90.0014 m.
        const engine::Transform* t = escorted->transform();
        engine::GameObject* car = Object("Player");
        car->transform()->SetPositionAndRotation(t->position() - t->forward() * metres +
                                                     Vector3{0.0f, 0.5f, 0.0f},
                                                 t->rotation());
        car->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::zero());
    }
};

TEST_F(SpeedEscortTest, TopSpeedIsRaisedForTheRunAndPutBackByEveryWayOut) {
    for (const char* exit : {"win", "loss", "retry", "abort"}) {
        Take(7);
        ASSERT_EQ(Config::currentRMISSION->Type, Config::MissionType::ReachSpeed) << exit;
        const float own = ownTop, cap = Controller()->maximumBrideSpeed;
        ASSERT_TRUE(ReachSpeed::Instance);
        EXPECT_FLOAT_EQ(ReachSpeed::Instance->lastMaxRealSpeed, own) << exit;
        EXPECT_FLOAT_EQ(Controller()->maxspeed, 300.0f) << exit;
        EXPECT_FLOAT_EQ(Controller()->maximumBrideSpeed, cap) << "the hard cap stays";
        Leave(exit);
        runtime.Frame();
        EXPECT_FLOAT_EQ(Controller()->maxspeed, own) << exit;
        EXPECT_FALSE(TraceLines("speedLimit").empty());
    }
}

TEST_F(SpeedEscortTest, TheRunLosesOnlyBelowZeroAndAReachedSpeedWinsNextFrameWithTheClockStopped) {
    Take(7);
    ReachSpeed* run = ReachSpeed::Instance.get();
    // The first 0.48 s leave about 0.02 s on the clock and 0.05 s more take it to about -0.03 s,
    // so the checks stand on either side of zero.
    run->mytime = 0.5f;
    RunFor(0.48);
    EXPECT_EQ(Config::Step, Config::stepInGame) << "just above 0 left";
    RunFor(0.05);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_LT(run->mytime, 0.0f) << "not clamped";
    EXPECT_EQ(Config::failedExplication, "你没有达到 250 km/h");
    EXPECT_EQ(Reports(), std::vector<std::string>{"time"});

    // Reached in the frame the clock runs out: the loss stands alone.
    PauseDialog()->askForPause();
    PauseDialog()->onClick_RetryingMission();
    Go();
    run = ReachSpeed::Instance.get();
    // Half a frame of time is left, so the next frame takes the clock below zero while the car
    // already does 260. The first "time" in the list belongs to the attempt before; no "speed" may
    // join it.
    run->mytime = 0.5f * runtime.frameDeltaTime();
    Speed(260.0f);
    RunFor(0.5);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"time", "time"}));

    PauseDialog()->askForPause();
    PauseDialog()->onClick_RetryingMission();
    Go();
    run = ReachSpeed::Instance.get();
    Speed(252.0f);
    runtime.Frame();
    ASSERT_TRUE(run->isReach240);
    // The count covers the earlier attempts too, so the tie above must not have left a
    // speedReached line of its own.
    EXPECT_EQ(TraceLines("speedReached").size(), 1u);
    EXPECT_EQ(run->SpeedObjectif->text(), "达到240 km/h");
    const float left = run->mytime;
    EXPECT_EQ(Config::Step, Config::stepInGame) << "the win comes in the next frame";
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Reports().back(), "speed");
    EXPECT_FLOAT_EQ(run->mytime, left) << "the reached speed stopped the clock";
}

TEST_F(SpeedEscortTest, OnlyTheRaisingRunRestoresTopSpeedAndABoughtBoostSurvivesIt) {
    Take(7);
    const float own = ownTop;
    {
        // A second controller destroys itself on creation; its going must not touch the car.
        engine::ConstructionScope scope;
        engine::GameObject::Create("Duplicate")->AddComponent<ReachSpeed>();
    }
    // These frames let the duplicate's removal run its course before the speed is read.
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Controller()->maxspeed, 300.0f);
    {
        engine::ConstructionScope scope;
        engine::GameObject* early = engine::GameObject::Create("Early");
        // With the pointer cleared, the new controller is not taken for a duplicate and lives long
        // enough to be disabled. It has not raised the top, so disabling it must not lower it.
        ReachSpeed::Instance = nullptr;
        early->AddComponent<ReachSpeed>();
        early->SetActive(false);  // disabled before its first frame
    }
    EXPECT_FLOAT_EQ(Controller()->maxspeed, 300.0f);
    // The mission's own controller becomes Instance again, after the pointer was cleared above,
    // before the run is left.
    ReachSpeed::Instance = engine::GameObject::Find("Mission")->GetComponent<ReachSpeed>();
    // Leaving has to take off the raise, not write the old value back: with an own top of 200, 300
    // + 50 = 350 has to end at 250, not at 200.
    Controller()->maxspeed += 50.0f;  // a boost bought during the run
    PauseDialog()->askForPause();
    PauseDialog()->onClick_Retry();
    EXPECT_FLOAT_EQ(Controller()->maxspeed, own + 50.0f);
}

TEST_F(SpeedEscortTest, TheEscortHoldsNinetyMetresLosesAtNinetyOneAndAHalfAndWinsOnACrash) {
    Take(9);
    ASSERT_EQ(Config::currentRMISSION->Type, Config::MissionType::Escort);
    auto* escort = Object("Mission")->GetComponent<FollowCar>();
    ASSERT_TRUE(escort && escort->aiCar);
    AICarController* escorted = escort->aiCar.get();
    EXPECT_LT(escorted->originalMaxSpeed, Config::currentRMISSION->Speed) << "winnable";
    // A gap of 90 m reads as 60 on the display and is still allowed; 91.5 m reads as 61 and loses.
    Behind(escorted, 90.0f);
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGame) << "60 shown metres are allowed";
    EXPECT_EQ(escort->EscortDistance->text(), "60m");
    EXPECT_EQ(escort->EscortDistance->color(), engine::Color::red()) << "red above 42";
    EXPECT_LT(escort->EscortIndicateur->transform()->localPosition().x,
              escort->EscortClampIndicateur->transform()->localPosition().x)
        << "the marker moves left as the distance grows";
    Behind(escorted, 91.5f);
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(escorted->IsFinnished) << "the escorted car is stopped";
    EXPECT_EQ(Config::failedExplication, "你跑偏了...");
    ASSERT_EQ(TraceLines("escort").size(), 1u);
    // The searched text ends at 61 with no delimiter, so decimals after it would match as well.
    EXPECT_NE(TraceLines("escort")[0].find("\"state\":\"outrun\",\"distance\":61"),
              std::string::npos);

    PauseDialog()->askForPause();
    PauseDialog()->onClick_RetryingMission();
    Go();
    runtime.Frame();
    // The component is looked up again after the retry instead of keeping the pointer from the
    // lost attempt.
    escort = Object("Mission")->GetComponent<FollowCar>();
    escort->aiCar->ForceFinnishCrashed();
    // One frame after the crash the mission still runs; the win has to come within the 0.85 s that
    // follow.
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    RunFor(0.85);
    EXPECT_EQ(Config::Step, Config::stepWinMission) << "a crash counts as a success";
    EXPECT_NE(TraceLines("escort").back().find("\"state\":\"crashed\""), std::string::npos);
    EXPECT_EQ(Reports().back(), "escort");
}

}  // namespace
