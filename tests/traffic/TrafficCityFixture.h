#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/Config.h"
#include "core/CosSinFast.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/traffic/CityGround.h"
#include "traffic/TrafficBuilder.h"
#include "traffic/TrafficCar.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficSpawner.h"
#include "world/CityGenerator.h"
#include "world/CityRandom.h"
#include "world/RouteGenerator.h"

// Stands in for the player's car: drives a fixed route of lanes at a steady speed, with no body
// of its own, so the traffic follows, parks and respawns around it.
class RouteRunner : public engine::Behaviour {
public:
    std::vector<engine::Vector3> path;
    float speed = 11.0f;  // m/s

    void Update() override {
        if (path.size() < 2) return;
        travelled_ += speed * engine::Time::deltaTime();
        while (segment_ + 2 < path.size() && travelled_ > SegmentLength()) {
            travelled_ -= SegmentLength();
            ++segment_;
        }
        const engine::Vector3 a = path[segment_], b = path[segment_ + 1];
        const float t = std::min(travelled_ / std::max(SegmentLength(), 1e-3f), 1.0f);
        const engine::Vector3 flat{b.x - a.x, 0.0f, b.z - a.z};
        transform()->SetPositionAndRotation(engine::Vector3::LerpUnclamped(a, b, t),
                                            engine::Quaternion::LookRotation(flat.normalized()));
    }

private:
    float SegmentLength() const {
        return engine::Vector3::Distance(path[segment_], path[segment_ + 1]);
    }
    size_t segment_ = 0;
    float travelled_ = 0.0f;
};

// The generated city with ground under its roads and its traffic, stepped at 50 Hz.
class TrafficCityTest : public ::testing::Test {
protected:
    static const city::CityLayout& Layout() { return city::CityGenerator::FreeFlight(); }

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        Config::Reset();
        CosSinFast::InitTab();
        engine::Random::InitState(20240611);
        runtime.SetFrameDeltaTime(0.02f);
    }
    void TearDown() override { engine::Debug::SetQuiet(false); }

    void BuildCity(int pool, int cars) {
        engine::ConstructionScope scope;
        BuildCityGround(Layout());
        spawner = TrafficBuilder::Build(Layout(), nullptr, pool, cars);
    }

    // A player stand-in on a route of `length` metres from the road nearest to `from`. It has
    // no body and drives through the cars, so the traffic does not queue behind it.
    RouteRunner* AddRunner(const engine::Vector3& from, float length, float speed) {
        spawner->trackFollowAsObstacle = false;
        const city::LanePoint start = Layout().NearestLanePoint(from, 400.0f, true);
        city::CityRandom random(99);
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        auto* runner = go->AddComponent<RouteRunner>();
        runner->speed = speed;
        for (int lane : city::RouteGenerator::FollowLanes(Layout(), start.lane, length, random)) {
            for (const engine::Vector3& p : Layout().lanes[lane].points) {
                if (runner->path.empty() || runner->path.back() != p) runner->path.push_back(p);
            }
        }
        runner->transform()->SetPosition(runner->path.front());
        return runner;
    }

    std::vector<TrafficCar*> ActiveCars() const {
        std::vector<TrafficCar*> cars;
        for (const auto& d : spawner->pool()) {
            if (d && !d->parked()) cars.push_back(d->GetComponent<TrafficCar>());
        }
        return cars;
    }

    engine::Runtime runtime;
    trafficsim::TrafficSpawner* spawner = nullptr;
};
