#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/Lookout.h"
#include "world/CityGenerator.h"
#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

// A long straight street lane, one lane each way, and a car driving it at 72 km/h.
struct Street {
    Route route;
    Vector3 way, left;
    CarView car;
};

Street LongStraightStreet(const city::CityLayout& city) {
    for (const city::Lane& lane : city.lanes) {
        if (lane.isConnector() || lane.length < 180.0f) continue;
        const city::Road& road = city.roads[lane.road];
        if (road.kind != city::RoadKind::Street || road.parkingWidth > 0.0f) continue;
        if (Vector3::Dot(lane.StartDirection(), lane.EndDirection()) < 0.9999f) continue;
        Street s{Route(lane.points), lane.StartDirection(), {}, {}};
        s.left = PlaneGeometry::RightOf(s.way) * -1.0f;
        s.car.position = lane.points.front();
        s.car.forward = s.way;
        s.car.speed = 20.0f;
        return s;
    }
    return {};
}

// What the cars seen on a street mean for a car driving it: a slow car ahead is passed in the
// other lane while that lane is clear, followed when a car comes the other way in it, and a car
// coming the other way in its own lane changes nothing.
TEST(LookoutTest, PassesOrFollowsTheCarsAheadAndLetsOncomingOnesBy) {
    const city::CityLayout& city = city::CityGenerator::FreeFlight();
    const Street street = LongStraightStreet(city);
    ASSERT_FALSE(street.route.empty()) << "no long straight street in the city";
    const Vector3 start = street.car.position;
    const Lookout::Seen slowAhead{start + street.way * 40.0f, street.way * 5.0f};
    const Lookout::Seen oncoming{start + street.way * 90.0f + street.left * 3.5f,
                                 street.way * -15.0f};
    struct Case {
        std::string what;
        std::vector<Lookout::Seen> cars;
        float shift;
        float lowKmh, highKmh;
    };
    const Case cases[] = {
        {"nothing", {}, 0.0f, 1e5f, 1e7f},
        {"a slow car ahead", {slowAhead}, -Lookout::laneShift, 1e5f, 1e7f},
        {"a slow car ahead, one coming", {slowAhead, oncoming}, 0.0f, 18.0f, 72.0f},
        {"one coming in its lane", {oncoming}, 0.0f, 1e5f, 1e7f},
    };
    for (const Case& c : cases) {
        Lookout lookout(city);
        lookout.Saw(c.cars);
        const Lookout::Way way = lookout.Ahead(street.route, 0.0f, street.car, 0.0f);
        EXPECT_FLOAT_EQ(way.shift, c.shift) << c.what;
        EXPECT_GE(way.kmh, c.lowKmh) << c.what;
        EXPECT_LE(way.kmh, c.highKmh) << c.what;
    }
}

}  // namespace
