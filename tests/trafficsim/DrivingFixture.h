/*
 * Closes the loop between a driver and a body without physics, so that tests see the driver's
 * decisions alone. The driver sends steering, brake and throttle through a callback, the body
 * turns them into speed and position in its fixed step, and the driver reads the speed back
 * through a query. Tests call UseGraph before AddCar, because each car is attached to the current
 * network and placed on its graph. Time then moves on through Run or through single frames of the
 * runtime.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/trafficsim/SmallRoads.h"
#include "trafficsim/LaneNavigation.h"
#include "trafficsim/SpawnSpots.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficNetwork.h"

// The simplest body a driver can steer: it turns by a yaw rate, speeds up under throttle and
// slows under brake, with no physics at all.
class LaneBody : public engine::Behaviour {
public:
    // Awake hands the same rate to the driver, so its idea of what a steering value does matches
    // how this body turns.
    static constexpr float yawRate = 150.0f;  // degrees per second at steering 1
    float speed = 0.0f;                       // m/s
    float maxSpeed = 13.0f;
    // The last command received; it stays in force until the next one arrives.
    float steer = 0.0f, brake = 0.0f, throttle = 0.0f;

    // The driver is used without a null check, so it has to be on the same object. Both callbacks
    // hold `this`, so the body must live as long as the driver may call them.
    void Awake() override {
        auto* driver = GetComponent<trafficsim::TrafficDriver>();
        driver->steeringResponse.kind = trafficsim::SteeringResponse::Kind::YawRate;
        driver->steeringResponse.yawRate = yawRate;
        driver->AddCommandCallback([this](float s, float b, float t, bool) {
            steer = s;
            brake = b;
            throttle = t;
        });
        // The driver asks for speed in its own unit, and the division converts from m/s.
        driver->SetSpeedQuery(
            [this](float& v) { v = speed / trafficsim::TrafficDriver::kSpeedUnit; });
    }
    void FixedUpdate() override {
        const float dt = engine::Time::deltaTime();
        // In a 0.02 s step full throttle adds 0.08 m/s and full brake takes off 0.16. The clamp
        // keeps a braking car from rolling backwards, and a maxSpeed of 0 pins it to the spot.
        speed = std::clamp(speed + (4.0f * throttle - 8.0f * brake) * dt, 0.0f, maxSpeed);
        engine::Transform* t = transform();
        // Turns first and then moves along the new heading; full steering is 3 degrees in a 0.02 s
        // step.
        const engine::Quaternion turned =
            t->rotation() * engine::Quaternion::Euler(0.0f, yawRate * steer * dt, 0.0f);
        t->SetPositionAndRotation(
            t->position() + turned * engine::Vector3::forward() * (speed * dt), turned);
    }
};

class DrivingTest : public ::testing::Test {
protected:
    // A fixed seed makes runs repeatable, and 0.02 s is why the tests count 50 frames to a second.
    void SetUp() override {
        engine::Random::InitState(5);
        runtime.SetFrameDeltaTime(0.02f);
    }

    void UseGraph(std::shared_ptr<const trafficsim::LaneGraph> graph) {
        network = std::make_shared<trafficsim::TrafficNetwork>(std::move(graph));
    }

    // A car `along` metres into `lane`, driving at `speed`.
    trafficsim::TrafficDriver* AddCar(int lane, float along, float speed = 0.0f) {
        engine::GameObject* go = nullptr;
        {
            engine::ConstructionScope scope;
            go = engine::GameObject::Create("Car");
            go->AddComponent<trafficsim::LaneNavigation>();
            auto* driver = go->AddComponent<trafficsim::TrafficDriver>();
            go->AddComponent<LaneBody>()->speed = speed;
            // The car joins the list only at the end, so the size is still its own index: 0 for
            // the first, 1 for the next.
            driver->Attach(nullptr, network, static_cast<int>(cars.size()));
            go->SetActive(false);
        }
        auto* driver = go->GetComponent<trafficsim::TrafficDriver>();
        const trafficsim::LanePoint p = network->graph().PointAt(lane, along);
        // Uses p.along rather than the argument, because PointAt limits it to the lane's length.
        driver->Activate({lane, p.along, p.position, p.direction});
        cars.push_back(driver);
        return driver;
    }

    static LaneBody& Body(trafficsim::TrafficDriver* d) { return *d->GetComponent<LaneBody>(); }
    static engine::Vector3 Position(trafficsim::TrafficDriver* d) {
        return d->transform()->position();
    }
    int LaneOf(trafficsim::TrafficDriver* d) const {
        return d->GetComponent<trafficsim::LaneNavigation>()->lane();
    }

    void Run(float seconds) { runtime.RunFor(seconds); }

    engine::Runtime runtime;
    std::shared_ptr<trafficsim::TrafficNetwork> network;
    // Plain pointers that own nothing, in the order the cars were added.
    std::vector<trafficsim::TrafficDriver*> cars;
};
