/*
 * Runs the spawner over a pool of bare cars and checks how many it places, where it puts them and
 * when it moves them. MakeSpawner sets up graph, prefab, pool and car count in one call; the
 * frames after it do the placing. Tests that put cars on spots of their own first run one frame,
 * so that the first fill is over and does not move them again. Spots are taken from the spawner's
 * own network, as the fixture's is left unset here.
 */
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "tests/trafficsim/DrivingFixture.h"
#include "trafficsim/TrafficSpawner.h"

namespace {

using engine::Vector3;
using trafficsim::TrafficDriver;
using trafficsim::TrafficSpawner;

// Has the same parts as a car from AddCar, plus a sound source that starts switched off, so
// finding it on later means it was turned on during the run.
engine::GameObject* BareCar() {
    engine::GameObject* go = engine::GameObject::Create("Car");
    go->AddComponent<trafficsim::LaneNavigation>();
    go->AddComponent<TrafficDriver>();
    go->AddComponent<LaneBody>();
    go->AddComponent<engine::AudioSource>()->SetEnabled(false);
    return go;
}

class SpawnerTest : public DrivingTest {
protected:
    // The order matters: CreatePool needs the prefabs and the pool size, and the count comes last
    // because it is limited by the pool.
    TrafficSpawner* MakeSpawner(int pool, int count,
                                std::shared_ptr<const trafficsim::LaneGraph> graph) {
        engine::ConstructionScope scope;
        auto* s = engine::GameObject::Create("Spawner")->AddComponent<TrafficSpawner>();
        s->SetGraph(std::move(graph));
        s->carPrefabs = {engine::Prefab(BareCar)};
        s->poolSize = pool;
        s->CreatePool();
        s->SetCarCount(count);
        return s;
    }
    // Arms of 600 m leave room to put a car far out of range. The crossroads is kept in a member
    // because tests look up its lane numbers.
    TrafficSpawner* CrossroadsSpawner(int pool, int count) {
        crossroads = smallroads::MakeCrossroads(trafficsim::StopRule::GiveWay,
                                                trafficsim::StopRule::GiveWay, 600.0f);
        return MakeSpawner(pool, count, crossroads.graph);
    }
    static float Distance(const TrafficDriver& d, const Vector3& p) {
        const Vector3 q = d.transform()->position();
        return std::hypot(q.x - p.x, q.z - p.z);
    }

    smallroads::Crossroads crossroads;
};

TEST_F(SpawnerTest, EmptyPoolsCarlessPrefabsAndRoadlessCitiesRunWithoutCars) {
    // No crossroads has been built in this test, so the graph passed here is null, on top of the
    // empty pool.
    TrafficSpawner* none = MakeSpawner(0, 5, crossroads.graph);
    TrafficSpawner* roadless = MakeSpawner(4, 4, std::make_shared<trafficsim::LaneGraph>());
    TrafficSpawner* carless = nullptr;
    {
        engine::ConstructionScope scope;
        carless = engine::GameObject::Create("Spawner")->AddComponent<TrafficSpawner>();
        // This prefab makes objects without a driver, and such objects must not end up in the
        // pool.
        carless->carPrefabs = {
            engine::Prefab([] { return engine::GameObject::Create("NoDriver"); })};
        carless->poolSize = 3;
        carless->CreatePool();
    }
    Run(2.0f);
    // Five were asked for, but the count cannot exceed a pool of none.
    EXPECT_EQ(none->carCount(), 0);
    EXPECT_EQ(none->activeCount(), 0);
    // The pool is still made without roads; its cars just stay parked.
    EXPECT_EQ(roadless->pool().size(), 4u);
    EXPECT_EQ(roadless->activeCount(), 0);
    EXPECT_TRUE(carless->pool().empty());
}

TEST_F(SpawnerTest, TheFirstFillPlacesTheCarCountAndLaterOnesComeOneAFrame) {
    TrafficSpawner* spawner = CrossroadsSpawner(10, 6);
    runtime.Frame();
    EXPECT_EQ(spawner->activeCount(), 6);
    spawner->SetCarCount(9);
    runtime.Frame();
    // One frame adds one car, 6 to 7, although 9 are wanted.
    EXPECT_EQ(spawner->activeCount(), 7);
    // Ten frames, more than enough for the two cars still to come.
    Run(0.2f);
    EXPECT_EQ(spawner->activeCount(), 9);
    spawner->SetCarCount(99);
    // Holds at once, with no frame in between: the count is cut to the pool of 10 when it is set.
    EXPECT_EQ(spawner->carCount(), 10);
}

TEST_F(SpawnerTest, AFarCarComesBackOnAFreeSpotOutOfSightAndAHeldOneStays) {
    TrafficSpawner* spawner = CrossroadsSpawner(2, 2);
    spawner->trackFollowAsObstacle = false;
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 0));  // looking north
    spawner->follow = target->transform();
    runtime.Frame();
    TrafficDriver* far = spawner->pool()[0].get();
    TrafficDriver* held = spawner->pool()[1].get();
    held->keepActive = true;
    // This lane runs from 595 m south of the centre to 10 m from it, so 20 m along is 575 m away.
    const int farLane = crossroads.arriving[2];
    const auto spot = [&](int lane, float along) {
        const trafficsim::LanePoint p = spawner->network()->graph().PointAt(lane, along);
        return trafficsim::SpawnSpot{lane, p.along, p.position, p.direction};
    };
    far->Activate(spot(farLane, 20.0f));   // 575 m south
    held->Activate(spot(farLane, 60.0f));  // 535 m south, and upside down
    // Reads as upside down without being rolled, so this car has two reasons to be moved and only
    // keepActive against it.
    held->crashed = true;
    Body(held).maxSpeed = 0.0f;  // a crashed car stands
    const Vector3 heldAt = held->transform()->position();
    // The extra second leaves time for the next range check and for the new placing.
    Run(spawner->respawnTime + 1.0f);
    const Vector3 origin = Vector3::zero();
    const float d = Distance(*far, origin);
    EXPECT_LE(d, spawner->maxDistance);
    EXPECT_GE(d, spawner->minSpawnDistance);
    const Vector3 p = far->transform()->position();
    // The target stands at the origin looking along +z. A spot is out of sight if it is at least
    // hiddenDistance away or behind the target, where z is negative.
    EXPECT_TRUE(d >= spawner->hiddenDistance || p.z < 0.0f) << "in sight at " << p.x << ", " << p.z;
    EXPECT_FALSE(held->parked());
    EXPECT_LT(Distance(*held, heldAt), 1.0f);
    EXPECT_TRUE(held->upsideDown());
}

TEST_F(SpawnerTest, AnUpsideDownCarIsRespawnedOnceTheRespawnTimeHasPassed) {
    TrafficSpawner* spawner = CrossroadsSpawner(1, 1);
    runtime.Frame();
    TrafficDriver* car = spawner->pool()[0].get();
    car->crashed = true;
    Body(car).maxSpeed = 0.0f;
    const Vector3 before = car->transform()->position();
    // Looks on both sides of the limit: half a second before it the car still lies there, half a
    // second after it the car has moved and its crash flag is cleared.
    Run(spawner->respawnTime - 0.5f);
    EXPECT_LT(Distance(*car, before), 1.0f);
    EXPECT_TRUE(car->crashed);
    Run(1.0f);
    EXPECT_FALSE(car->crashed);
    EXPECT_GT(Distance(*car, before), 1.0f);
}

// Every car is looked at about once per check interval, a slice of the pool each frame.
TEST_F(SpawnerTest, ChecksAreSpreadOverTheFramesAndReachEveryCar) {
    TrafficSpawner* spawner = CrossroadsSpawner(40, 40);
    std::map<const TrafficDriver*, int> seen;
    int thisFrame = 0, busiest = 0;
    for (const auto& d : spawner->pool()) {
        const TrafficDriver* car = d.get();
        // Both callbacks count alike, so a check is noticed whichever way it turns out. The
        // pointer is captured by value because the loop variable changes.
        d->SetRangeCallbacks([&, car] { ++seen[car], ++thisFrame; },
                             [&, car] { ++seen[car], ++thisFrame; });
    }
    // The first fill happens in this frame. It is kept out of `busiest`, though any checks in it
    // still count in `seen`.
    runtime.Frame();
    for (int f = 0; f < 100; ++f) {
        thisFrame = 0;
        runtime.Frame();
        busiest = std::max(busiest, thisFrame);
    }
    // 40 cars every 0.25 s are 3.2 checks per 0.02 s frame.
    EXPECT_LE(busiest, 4);
    for (const auto& d : spawner->pool()) {
        // 100 frames of 0.02 s are 2 s, or 8 checks at 0.25 s; one either way allows for where a
        // car falls in the round.
        EXPECT_GE(seen[d.get()], 7);
        EXPECT_LE(seen[d.get()], 9);
    }
}

TEST_F(SpawnerTest, EngineSoundIsOnWithinFiftyMetres) {
    TrafficSpawner* spawner = CrossroadsSpawner(2, 2);
    runtime.Frame();
    const int lane = crossroads.arriving[0];
    // The lane ends 10 m short of the centre, hence the + 10: on this 585 m lane, 40 m from the
    // centre is 555 m along.
    const auto place = [&](TrafficDriver* d, float fromCentre) {
        const float length = spawner->network()->graph().lane(lane).length;
        const trafficsim::LanePoint p =
            spawner->network()->graph().PointAt(lane, length - fromCentre + 10.0f);
        d->Activate({lane, p.along, p.position, p.direction});
    };
    TrafficDriver* nearCar = spawner->pool()[0].get();
    TrafficDriver* farCar = spawner->pool()[1].get();
    place(nearCar, 40.0f);
    place(farCar, 80.0f);
    // Pins both cars, so they are still 40 m and 80 m out when the sound is checked.
    Body(nearCar).maxSpeed = Body(farCar).maxSpeed = 0.0f;
    Run(0.5f);
    EXPECT_TRUE(nearCar->GetComponent<engine::AudioSource>()->enabled());
    EXPECT_FALSE(farCar->GetComponent<engine::AudioSource>()->enabled());
}

}  // namespace
