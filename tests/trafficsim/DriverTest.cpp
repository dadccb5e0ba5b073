// The driver on small hand-made roads, with bodies that do exactly what it says.
#include <set>

#include "tests/trafficsim/DrivingFixture.h"
#include "trafficsim/JunctionGate.h"

namespace {

using engine::Vector3;
using smallroads::Crossroads;
using trafficsim::StopRule;
using trafficsim::TrafficDriver;
using trafficsim::TrafficNetwork;

// Works on the flat, from centre to centre less one car length, so for two cars in line it is the
// room between bumpers. Centres 7 m further apart than a car length give 7; overlapping cars give
// a negative value.
float Gap(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z) - TrafficNetwork::kCarLength;
}

TEST_F(DrivingTest, CarsGoRoundTheRingOnTheirLaneWithoutClosingUp) {
    UseGraph(smallroads::Ring());
    // The last one starts at full speed behind the one ahead of it, which stands.
    AddCar(0, 10.0f);
    AddCar(1, 40.0f);
    AddCar(1, 5.0f, 13.0f);
    // Starts far above any distance on the ring, so the first pair measured replaces it.
    float worstOffLane = 0.0f, closest = 1e9f;
    std::vector<float> travelled(cars.size(), 0.0f);
    for (int step = 0; step < 120 * 50; ++step) {
        runtime.Frame();
        for (size_t i = 0; i < cars.size(); ++i) {
            // The factor is the frame step set in the fixture; the two must stay equal or the
            // distances come out wrong.
            travelled[i] += Body(cars[i]).speed * 0.02f;
            worstOffLane = std::max(worstOffLane,
                                    cars[i]->GetComponent<trafficsim::LaneNavigation>()->offLane());
            for (size_t k = i + 1; k < cars.size(); ++k)
                closest = std::min(closest, Gap(Position(cars[i]), Position(cars[k])));
        }
    }
    EXPECT_LT(worstOffLane, 0.6f);
    EXPECT_GT(closest, 1.0f);
    // Counts only the straights: a 120 m side less 10 m at both corners leaves 100 m, times four
    // sides, times two laps is 800 m. Over 120 s that asks for an average of about 6.7 m/s.
    for (float t : travelled) EXPECT_GT(t, 2.0f * 4.0f * 100.0f) << "two laps";
}

TEST_F(DrivingTest, ACarStopsBehindAStandingRoadUserAtTheSafeGap) {
    UseGraph(smallroads::Ring());
    const int obstacle = network->NewId();
    // Lane 0 is 100 m long, so a car starting 5 m in has 75 m between centres in which to stop
    // from 12 m/s.
    const trafficsim::LanePoint block = network->graph().PointAt(0, 80.0f);
    TrafficDriver* car = AddCar(0, 5.0f, 12.0f);
    for (int step = 0; step < 20 * 50; ++step) {
        // Nothing else reports this road user, so the test does it ahead of each frame, stamped
        // with the current time and standing still.
        network->TrackObstacle(obstacle, block.position, Vector3::zero(),
                               engine::Time::timeAsDouble());
        runtime.Frame();
    }
    EXPECT_LT(Body(car).speed, 0.3f);
    const float gap = Gap(Position(car), block.position);
    EXPECT_GT(gap, TrafficNetwork::kMinGap - 0.5f);
    EXPECT_LT(gap, TrafficNetwork::kMinGap + 2.5f);
}

TEST_F(DrivingTest, RedMeansWaitingBeforeTheLineAndGreenMeansGoing) {
    const Crossroads x = smallroads::MakeCrossroads(StopRule::TrafficLight, StopRule::TrafficLight);
    UseGraph(x.graph);
    // Group 1 (east and west) is red for the first 19 s of the cycle.
    TrafficDriver* car = AddCar(x.arriving[1], 40.0f, 10.0f);
    // The lane runs from 145 m to 10 m from the centre, 135 m in all, which leaves 95 m to the
    // line. 17 s is enough to drive that and stop, with 2 s of red to go.
    Run(17.0f);
    const auto* nav = car->GetComponent<trafficsim::LaneNavigation>();
    EXPECT_EQ(nav->lane(), x.arriving[1]);
    EXPECT_LT(Body(car).speed, 0.3f);
    // The car's position is its centre, so half a length is taken off to keep its nose behind the
    // line too.
    EXPECT_LT(nav->along(),
              network->graph().lane(x.arriving[1]).length - 0.5f * TrafficNetwork::kCarLength);
    // Now 25 s into the cycle, 6 s after this group turned green.
    Run(8.0f);
    EXPECT_NE(nav->lane(), x.arriving[1]);
}

TEST_F(DrivingTest, AGiveWayCarLetsTheArrivingPriorityCarCrossFirst) {
    // Straight on only, so the two paths cross.
    const Crossroads x =
        smallroads::MakeCrossroads(StopRule::GiveWay, StopRule::Priority, 150.0f, false);
    UseGraph(x.graph);
    const float lineAt = network->graph().lane(x.arriving[0]).length;
    // Left alone, this car would get there first: 15 m at 5 m/s takes 3 s, against about 3.5 s for
    // 45 m at 13 m/s. Only giving way can put the other one ahead.
    TrafficDriver* yielding = AddCar(x.arriving[0], lineAt - 15.0f, 5.0f);
    TrafficDriver* priority = AddCar(x.arriving[1], lineAt - 45.0f, 13.0f);
    // The centre is the first junction MakeCrossroads adds, hence 0; the turnarounds at the arm
    // ends belong to other junctions.
    const auto onJunction = [&](TrafficDriver* d) {
        return network->graph().lane(LaneOf(d)).junction == 0;
    };
    std::vector<TrafficDriver*> order;
    for (int step = 0; step < 15 * 50; ++step) {
        runtime.Frame();
        // Each car is listed once, on its first frame on the junction. The priority car is looked
        // at first, so it also comes first if both enter in the same frame.
        for (TrafficDriver* d : {priority, yielding}) {
            if (onJunction(d) && std::find(order.begin(), order.end(), d) == order.end())
                order.push_back(d);
        }
        // Whatever each has chosen, they are never both on the crossing.
        if (onJunction(priority) && onJunction(yielding)) {
            EXPECT_FALSE(trafficsim::JunctionGate::Conflict(network->graph(), LaneOf(priority),
                                                            LaneOf(yielding)));
        }
    }
    // Stops the test here if a car is missing, since front() on an empty vector is undefined.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front(), priority);
}

struct Rules {
    const char* name;
    StopRule northSouth, eastWest;
};

// GoogleTest finds this by its name and argument types and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Rules& r, std::ostream* os) {
    *os << r.name;
}

class BusyJunctionTest : public DrivingTest, public ::testing::WithParamInterface<Rules> {};

// Eight cars keep coming back to one junction for three minutes: crossing paths are never
// driven at the same time, and nobody waits for ever.
TEST_P(BusyJunctionTest, CrossingPathsTakeTurnsAndEveryoneGetsThrough) {
    // Arms of 90 m give lanes of 75 m, and the turnaround at each arm's end leads back to its
    // arriving lane, so eight cars are enough to keep the junction busy.
    const Crossroads x =
        smallroads::MakeCrossroads(GetParam().northSouth, GetParam().eastWest, 90.0f);
    UseGraph(x.graph);
    for (int arm = 0; arm < 4; ++arm) {
        AddCar(x.arriving[arm], 20.0f, 8.0f);
        AddCar(x.arriving[arm], 50.0f, 8.0f);
    }
    std::vector<int> crossings(cars.size(), 0);
    // -1 is no lane at all, so the first frame on any connector counts as entering it.
    std::vector<int> last(cars.size(), -1);
    int clashes = 0;
    for (int step = 0; step < 180 * 50; ++step) {
        runtime.Frame();
        std::vector<int> onJunction;
        for (size_t i = 0; i < cars.size(); ++i) {
            const int lane = LaneOf(cars[i]);
            if (network->graph().lane(lane).junction == 0) {
                onJunction.push_back(lane);
                // Only a change of lane counts, so a car that takes many frames over one connector
                // adds a single crossing.
                if (last[i] != lane) ++crossings[i];
            }
            last[i] = lane;
        }
        for (size_t i = 0; i < onJunction.size(); ++i) {
            // Starting at i + 1 looks at each pair once and leaves out a car against itself.
            for (size_t k = i + 1; k < onJunction.size(); ++k)
                clashes += trafficsim::JunctionGate::Conflict(network->graph(), onJunction[i],
                                                              onJunction[k]);
        }
    }
    EXPECT_EQ(clashes, 0);
    // Four crossings in 180 s allow 45 s for each round, waiting included, yet fail if one car is
    // starved.
    for (int c : crossings) EXPECT_GE(c, 4);
}

// The lambda makes each case's name part of the test name, so names must be unique and hold only
// letters, digits and underscores. In majorRoad the north and south arms give way to east and
// west.
INSTANTIATE_TEST_SUITE_P(
    Junction, BusyJunctionTest,
    ::testing::Values(Rules{"everyoneGivesWay", StopRule::GiveWay, StopRule::GiveWay},
                      Rules{"majorRoad", StopRule::GiveWay, StopRule::Priority},
                      Rules{"lights", StopRule::TrafficLight, StopRule::TrafficLight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, UpsideDownIsARollFromSixtyToThreeHundredTenOrACrash) {
    UseGraph(smallroads::Ring());
    TrafficDriver* car = AddCar(0, 10.0f);
    struct Case {
        float roll;
        bool crashed;
        bool upsideDown;
    };
    // Both ends of the range count as upside down: 60 and 310 do, 59 and 311 do not. The last case
    // shows that a crash is enough even with the wheels on the ground.
    const Case cases[] = {{0, false, false},  {59, false, false}, {60, false, true},
                          {180, false, true}, {310, false, true}, {311, false, false},
                          {0, true, true}};
    // One car serves all the cases, so each pass sets the flag, the speed and the rotation afresh
    // before the driver gets 0.2 s to notice.
    for (const Case& c : cases) {
        car->crashed = c.crashed;
        Body(car).speed = 0.0f;
        car->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, c.roll));
        Run(0.2f);
        EXPECT_EQ(car->upsideDown(), c.upsideDown)
            << "roll " << c.roll << (c.crashed ? " crashed" : "");
    }
}

}  // namespace
