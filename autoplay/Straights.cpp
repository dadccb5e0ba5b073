#include "autoplay/Straights.h"

#include <algorithm>

#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

// The lane keeps within the tolerance of `heading` all along.
bool Keeps(const city::Lane& lane, const Vector3& heading) {
    for (std::size_t i = 0; i + 1 < lane.points.size(); ++i) {
        const Vector3 d = PlaneGeometry::Flat(lane.points[i + 1] - lane.points[i]);
        if (d.magnitude() < 0.01f) continue;
        if (Vector3::Angle(d, heading) > Straights::headingTolerance) return false;
    }
    return true;
}

}  // namespace

Straights::Straights(const city::CityLayout& city, float minLength) : city_(city) {
    for (const city::Lane& lane : city.lanes) {
        if (lane.isConnector() || lane.points.size() < 2) continue;
        const float length = StraightFrom(lane.id);
        if (length < minLength) continue;
        runs_.push_back({lane.id, lane.points.front(), lane.StartDirection(), length});
    }
}

// Metres of straight from the lane's start: lane after lane, through the connector that goes
// straight on at each junction, while the heading holds.
float Straights::StraightFrom(int first) const {
    const Vector3 heading = city_.lanes[first].StartDirection();
    float length = 0.0f;
    int lane = first;
    while (lane >= 0 && Keeps(city_.lanes[lane], heading)) {
        length += city_.lanes[lane].length;
        int next = -1;
        for (int s : city_.lanes[lane].successors) {
            if (Keeps(city_.lanes[s], heading)) next = s;
        }
        // No straight is longer than the map.
        if (next == first || length > 2.0f * city::CityLayout::kMapHalfSize) break;
        lane = next;
    }
    return length;
}

std::vector<Straights::Run> Straights::Nearest(const Vector3& p, std::size_t count) const {
    std::vector<Run> nearest = runs_;
    const auto closer = [&p](const Run& a, const Run& b) {
        const float da = PlaneGeometry::FlatDistance(a.start, p);
        const float db = PlaneGeometry::FlatDistance(b.start, p);
        return da != db ? da < db : a.lane < b.lane;
    };
    const std::size_t n = std::min(count, nearest.size());
    std::partial_sort(nearest.begin(), nearest.begin() + static_cast<long>(n), nearest.end(),
                      closer);
    nearest.resize(n);
    return nearest;
}
