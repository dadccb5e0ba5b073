#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/Config.h"
#include "core/CosSinFast.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficCarPrefab.h"
#include "trafficsim/LaneGraph.h"
#include "trafficsim/LaneNavigation.h"
#include "trafficsim/SpawnSpots.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficNetwork.h"

// Traffic cars on flat ground, one at a time, on a lane graph of two long straight lanes side
// by side heading north: lane 0 with a 13.9 m/s limit at x 0, lane 1 without one at x 10.
class TrafficCarTest : public ::testing::Test {
protected:
    static constexpr int limitedLane = 0;
    static constexpr int unlimitedLane = 1;

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        Config::Reset();
        CosSinFast::InitTab();
        engine::Random::InitState(3);
        runtime.SetFrameDeltaTime(0.02f);
        engine::ConstructionScope scope;
        auto mesh = std::make_shared<engine::CollisionMesh>();
        mesh->vertices = {{-1000, 0, -1000}, {-1000, 0, 1000}, {1000, 0, 1000}, {1000, 0, -1000}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(9);
        ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
        auto graph = std::make_shared<trafficsim::LaneGraph>();
        for (float x : {0.0f, 10.0f}) {
            trafficsim::LaneGraph::Lane lane;
            lane.points = {{x, 0, -900}, {x, 0, 900}};
            lane.unlimited = x > 0.0f;
            graph->AddLane(lane);
        }
        graph->Finish();
        network = std::make_shared<trafficsim::TrafficNetwork>(graph);
    }
    void TearDown() override { engine::Debug::SetQuiet(false); }

    // A car of `style` `along` metres into `lane`, woken up in its light model.
    TrafficCar* AddCar(int lane = limitedLane, float along = 100.0f, int style = 0) {
        engine::GameObject* go = nullptr;
        {
            engine::ConstructionScope scope;
            go = TrafficCarPrefab::Build(style);
            go->GetComponent<trafficsim::TrafficDriver>()->Attach(nullptr, network, index_++);
            go->SetActive(false);
        }
        const trafficsim::LanePoint p = network->graph().PointAt(lane, along);
        go->GetComponent<trafficsim::TrafficDriver>()->Activate(
            {lane, p.along, p.position, p.direction});
        return go->GetComponent<TrafficCar>();
    }
    // The car drives only by the commands a test gives it.
    static void TakeOver(TrafficCar* car) { car->trafficAI->SetEnabled(false); }

    static engine::Rigidbody* Body(TrafficCar* car) { return car->body.get(); }
    void Step(int steps = 1) { runtime.RunFrames(steps); }
    void Run(float seconds) { runtime.RunFor(seconds); }

    engine::Runtime runtime;
    std::shared_ptr<trafficsim::TrafficNetwork> network;

private:
    int index_ = 0;
};
