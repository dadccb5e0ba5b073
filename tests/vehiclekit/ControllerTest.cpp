/*
 * Drives a VehicleController through its public fields and hooks and checks what comes back:
 * polled inputs, callback counts, fitted tyres, raised limits and log lines. Each test builds its
 * scene with the fixture's Road, Car and Wall, writes inputs, steps a Runtime, then reads the car.
 * The input source, the video and tip hooks and the log sink are static and outlive a test, so
 * whoever sets one that points at locals must put it back before those locals die. Only one
 * controller can be live, so tests that compare several cars give each its own Runtime.
 */
#include <string>
#include <vector>

#include "CarFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/ParticleSystem.h"

using engine::Vector3;

TEST_F(CarTest, PollsTheDriveButtonsEveryFrame) {
    HeldButtons buttons;
    VehicleInputSource::SetCurrent(&buttons);
    runtime.AddModule(std::make_unique<engine::InputModule>());
    Road();
    VehicleController* car = Car();
    // The fixture's Car() turns polling off so that tests can write the inputs themselves; here
    // the poll is what is tested.
    car->pollInput = true;
    // Buttons and key held during one frame, then the four inputs expected after it.
    struct Case {
        bool gas, brake, left, right, handbrakeKey;
        float gasInput, brakeInput, steerInput, handbrakeInput;
    };
    // Gas and brake do not cancel each other, but left and right held together give -1: left wins.
    const Case cases[] = {
        {true, false, false, false, false, 1, 0, 0, 0},
        {true, true, false, false, false, 1, 1, 0, 0},
        {false, false, true, false, false, 0, 0, -1, 0},
        {false, false, false, true, false, 0, 0, 1, 0},
        {false, false, true, true, false, 0, 0, -1, 0},
        {false, false, false, false, true, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        buttons.gas = c.gas;
        buttons.brake = c.brake;
        buttons.left = c.left;
        buttons.right = c.right;
        // The key goes down before the frame so that this frame's poll can see it.
        if (c.handbrakeKey) engine::Input::InjectKeyDown(engine::KeyCode::Space);
        car->handbrakeInput = 1.0f;  // written by a movement command; lasts until the next poll
        runtime.Frame();
        EXPECT_EQ(car->gasInput, c.gasInput);
        EXPECT_EQ(car->brakeInput, c.brakeInput);
        // Exact equality after a single frame: steerInput is the raw -1, 0 or 1, with no smoothing
        // applied to it.
        EXPECT_EQ(car->steerInput, c.steerInput);
        // The first five rows expect 0 although 1 was written just before the frame, so the poll
        // has to write the handbrake even when the key is up.
        EXPECT_EQ(car->handbrakeInput, c.handbrakeInput);
        if (c.handbrakeKey) engine::Input::InjectKeyUp(engine::KeyCode::Space);
    }
    // The source was registered by address and buttons is a local, so it must be withdrawn before
    // this scope ends.
    VehicleInputSource::Release(&buttons);
}

TEST_F(CarTest, FirstLiveControllerIsTheInstanceAndALaterOneRemovesItself) {
    Road();
    VehicleController* first = Car();
    VehicleController* second = Car({10, 0.3f, 0});
    EXPECT_EQ(VehicleController::Instance(), first);
    engine::GameObject* secondObject = second->gameObject();
    // The later car is marked for destruction by the time Car() returns, with no frame run. It is
    // checked here because the next frame may carry the destruction out.
    EXPECT_TRUE(secondObject->destroyRequested());
    runtime.Frame();
    engine::Object::Destroy(first->gameObject());
    runtime.Frame();
    // Null rather than second: the rejected car is not promoted when the first one goes.
    EXPECT_EQ(VehicleController::Instance(), nullptr);
    VehicleController* next = Car();
    EXPECT_EQ(VehicleController::Instance(), next) << "the next scene's car takes over";
}

TEST_F(CarTest, OneHardCrashCallsTheDamageHookOnce) {
    struct Case {
        float kmh;
        int crashes;
    };
    for (const Case& c : {Case{50.0f, 1}, Case{12.0f, 0}}) {
        // A Runtime for each case, because a car left from the previous case would make the new
        // controller remove itself.
        engine::Runtime local;
        Road();
        Wall(10.0f, 1.0f);
        VehicleController* car = Car();
        int crashes = 0;
        car->onCrash = [&crashes] { ++crashes; };
        local.RunFor(0.5);
        // The nose starts 2.2 m ahead of the origin and the wall's near face is at 9.5 m, a gap of
        // 7.3 m. At 12 km/h (3.3 m/s) that takes about 2.2 s, so even the slow case reaches the
        // wall within the 4 s run.
        car->body()->SetVelocity({0, 0, c.kmh / 3.6f});
        local.RunFor(4.0);
        EXPECT_EQ(crashes, c.crashes) << c.kmh << " km/h";
        EXPECT_LT(car->transform()->position().z, 10.0f);
    }
}

TEST_F(CarTest, LockedRearWheelsSkidWithSmokeOfTheChosenColour) {
    Road();
    VehicleController* car = Car();
    std::vector<engine::ParticleSystem*> smokes;
    for (VehicleWheel& w : car->wheels) {
        w.smoke = w.collider->gameObject()->AddComponent<engine::ParticleSystem>();
        // Emission starts off, so smoke seen later must have been switched on by the controller.
        w.smoke->SetEmissionEnabled(false);
        smokes.push_back(w.smoke);
    }
    const engine::Color pink(1.0f, 0.4f, 0.7f);
    VehicleController::SetSmokeColor(*car, 0, pink);
    std::vector<std::pair<int, bool>> events;
    car->onSkid = [&events](int wheel, bool on) { events.emplace_back(wheel, on); };
    car->gasInput = 1.0f;
    // The return value is not needed; the call only brings the car up to speed, giving up after 20
    // s.
    TimeTo(car, 70.0f, 20.0f);
    car->gasInput = 0.0f;
    car->handbrakeInput = 1.0f;
    Run(0.3f);
    for (std::size_t i = 0; i < car->wheels.size(); ++i) {
        // The handbrake is expected to lock the rear pair only, so nothing is asked of the front
        // wheels.
        if (car->wheels[i].front) continue;
        EXPECT_TRUE(car->isSkidding(static_cast<int>(i)));
        EXPECT_TRUE(smokes[i]->emissionEnabled());
        EXPECT_EQ(smokes[i]->startColor(), pink);
    }
    EXPECT_FALSE(events.empty());
    car->handbrakeInput = 0.0f;
    car->brakeInput = 1.0f;
    // Long enough to shed 70 km/h on the foot brake; afterwards no wheel, front or rear, may still
    // report a skid.
    Run(5.0f);
    for (std::size_t i = 0; i < car->wheels.size(); ++i)
        EXPECT_FALSE(car->isSkidding(static_cast<int>(i)));
}

TEST_F(CarTest, GroundLayerHookTakesGripAway) {
    // Brings a fresh car to 60 km/h on the given ground layer and returns the metres it needs to
    // brake to 1 km/h. The car drives straight along z, so the difference in z is the distance.
    const auto stoppingDistance = [this](int layer) {
        engine::Runtime local;
        Road();
        VehicleController* car = Car();
        car->groundLayerAt = [layer](const Vector3&, const engine::Collider&) { return layer; };
        car->gasInput = 1.0f;
        while (car->speedKmh() < 60.0f) local.Frame();
        car->gasInput = 0.0f;
        car->brakeInput = 1.0f;
        const float start = car->transform()->position().z;
        while (car->speedKmh() > 1.0f) local.Frame();
        return car->transform()->position().z - start;
    };
    // If grip alone set the braking, 0.6 of it would stretch the distance by 1 / 0.6 = 1.67;
    // asking for 1.3 leaves room for drag and the brakes' own limits.
    EXPECT_GT(stoppingDistance(3), stoppingDistance(0) * 1.3f) << "layer 3 has 0.6 of the grip";
}

TEST_F(CarTest, ChangeWheelsFromResFitsTheTyreAndMirrorsItOnTheRight) {
    engine::Resources::RegisterPrefab("tire/Tire4", [] {
        engine::GameObject* tyre = engine::GameObject::Create("Tire4");
        tyre->transform()->SetLocalScale({1, 1, 1});
        return tyre;
    });
    Road();
    VehicleController* car = Car();
    for (VehicleWheel& w : car->wheels) {
        engine::GameObject* model = engine::GameObject::Create("Model", car->transform());
        // The model sits where its wheel collider does, at x = -0.8 or 0.8, and the sign of that x
        // decides below whether the tyre is mirrored.
        model->transform()->SetLocalPosition(w.collider->transform()->localPosition());
        engine::GameObject::Create("StockTyre", model->transform());
        w.model = model->transform();
    }
    VehicleController::ChangeWheelsFromRes(*car, 4);
    // The second call, made before any frame, must also clear away the tyre fitted by the first,
    // or two would remain.
    VehicleController::ChangeWheelsFromRes(*car, 4);
    runtime.Frame();
    for (const VehicleWheel& w : car->wheels) {
        ASSERT_EQ(w.model->childCount(), 1) << "the stock tyre and the first fitting went";
        const engine::Transform* tyre = w.model->GetChild(0);
        EXPECT_EQ(tyre->gameObject()->name(), "Tire4");
        EXPECT_EQ(tyre->localScale().x, w.model->localPosition().x > 0 ? -1.0f : 1.0f);
        EXPECT_LT(Vector3::Distance(tyre->position(), w.model->position()), 1e-4f)
            << "on the wheel's centre, not where the prefab was built";
    }
    VehicleController::ChangeWheelsFromRes(*car, 99);
    runtime.Frame();
    for (const VehicleWheel& w : car->wheels) {
        ASSERT_EQ(w.model->childCount(), 1) << "a number with no model keeps the fitted tyre";
        EXPECT_EQ(w.model->GetChild(0)->gameObject()->name(), "Tire4");
    }
}

TEST_F(CarTest, AdSpeedBoostsTheCarOnlyWhenTheVideoWasWatched) {
    Road();
    VehicleController* car = Car();
    std::function<bool()> reward;
    std::vector<std::string> tips;
    // Keeps the reward callback instead of calling it, so the test decides when the video ends.
    VehicleController::openVideo = [&reward](std::function<bool()> onRewarded) {
        reward = std::move(onRewarded);
    };
    VehicleController::showTip = [&tips](const std::string& tip) { tips.push_back(tip); };
    const float torque = car->engineTorque, brake = car->brakeTorque, rpm = car->maxEngineRPM,
                top = car->maxspeed;
    car->AdSpeed();
    EXPECT_EQ(car->engineTorque, torque) << "nothing before the video ends";
    // An assert, not an expect: calling an empty std::function would throw.
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward());
    EXPECT_EQ(car->engineTorque, torque + 2000.0f);
    EXPECT_EQ(car->brakeTorque, brake + 2000.0f);
    EXPECT_EQ(car->maxEngineRPM, rpm + 3000.0f);
    EXPECT_EQ(car->maxspeed, top + 50.0f);
    EXPECT_EQ(tips, (std::vector<std::string>{"成功获得速度提升"}));
    // Both static hooks hold references to this test's locals and must not outlive them.
    VehicleController::openVideo = nullptr;
    VehicleController::showTip = nullptr;
}

TEST_F(CarTest, NonFiniteInputsAreReplacedWithOneLogLine) {
    std::vector<std::string> lines;
    // Collects whatever is logged above Info. The sink refers to lines, so the earlier one is
    // restored before the test ends.
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) lines.emplace_back(line);
    });
    Road();
    VehicleController* car = Car();
    // Half a second with finite values first, so the controller has a good cap to fall back on.
    Run(0.5f);
    car->gasInput = NAN;
    car->steerInput = INFINITY;
    car->maximumBrideSpeed = NAN;
    Run(2.0f);
    engine::Debug::SetSink(previous);
    // Three bad fields and two seconds of steps still add up to a single line, so the log is not
    // flooded.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(car->gasInput, 0.0f);
    EXPECT_EQ(car->maximumBrideSpeed, car->maxspeed) << "the last good cap is kept";
    EXPECT_TRUE(car->transform()->position().isFinite());
}
