/*
 * Checks how ArrestTarget::Find picks a suspect from the traffic pool, with one table row for each
 * rule of the walk. A row's cars are placed in the scene, passed on with a start index and the
 * player's pose, and the result is compared by pointer.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "missions/ArrestTarget.h"

namespace {

// Yaw is in degrees, and 0 means driving the player's way. The flags default to true, so a row
// names them only to leave a car out.
struct PooledCar {
    float x, z, yaw;
    bool arrestable = true;
    bool active = true;
};

}  // namespace

// The player stands at the origin facing +z (yaw 0); bearings are measured from there.
TEST_F(DispatchTest, SuspectIsTheFirstCarAheadDrivingTheSameWayElseTheBestCandidate) {
    struct Case {
        const char* name;
        std::vector<PooledCar> cars;
        int start;
        int expected;  // index in `cars`, -1 for none
    };
    // {40, 60} lies at about 34 degrees, inside the 50, and wins at once. {64, 77} is 100 m away
    // at about 40 degrees. {95, 35} is at about 70 degrees, so the nearer car straight ahead keeps
    // the better angle.
    const Case cases[] = {
        {"straight ahead, 60 m", {{0, 60, 0}}, 0, 0},
        {"ahead within 50 degrees beats an earlier one behind", {{0, -60, 0}, {40, 60, 10}}, 0, 1},
        {"too close ahead, then a car at 40 degrees", {{0, 20, 0}, {64, 77, 0}}, 0, 1},
        {"too close ahead stays the best angle", {{0, 20, 0}, {95, 35, 0}}, 0, 0},
        {"oncoming cars do not compete", {{0, 80, 180}, {60, -35, 0}}, 0, 1},
        {"only oncoming: the first eligible car", {{0, 80, 180}, {0, 90, 170}}, 0, 0},
        {"the walk starts at its random index", {{0, 60, 0}, {0, 70, 0}}, 1, 1},
        {"the walk wraps around", {{5, 90, 0}, {0, -50, 0}, {0, 20, 0}}, 1, 0},
        {"not arrestable or parked cars are left out",
         {{0, 60, 0, false}, {0, 70, 0, true, false}},
         0,
         -1},
        {"no traffic at all", {}, 0, -1},
    };
    for (const Case& c : cases) {
        std::vector<TrafficCar*> pool;
        for (const PooledCar& placed : c.cars) {
            TrafficCar* car =
                TrafficCarAt({placed.x, 0.0f, placed.z}, placed.yaw, placed.arrestable);
            car->gameObject()->SetActive(placed.active);
            pool.push_back(car);
        }
        pool.push_back(nullptr);  // an empty slot of the pool is skipped too
        TrafficCar* found = ArrestTarget::Find(pool, c.start, {0, 0, 0}, 0.0f);
        const TrafficCar* expected = c.expected >= 0 ? pool[c.expected] : nullptr;
        EXPECT_EQ(found, expected) << c.name;
        // The cars are destroyed at once, so no row leaves traffic behind for the next.
        for (TrafficCar* car : pool) {
            if (car) engine::Object::DestroyImmediate(car->gameObject());
        }
    }
}
