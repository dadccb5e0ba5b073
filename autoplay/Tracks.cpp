/*
 * Turns the sightings of a car into a smoothed velocity and a thinned trail, and cuts from that
 * trail the route a follower can take from its own place.
 */
#include "autoplay/Tracks.h"

#include <vector>

#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float velocitySmoothing = 0.15f;  // share of a new velocity estimate taken per frame
constexpr float jump = 70.0f;               // m/s: faster than any car, so a new car

}  // namespace

void Tracks::Forget() {
    points_.clear();
    last_.reset();
    velocity_ = Vector3::zero();
}

void Tracks::Watch(const Vector3& at, float dt) {
    if (last_ && dt > 0.0f) {
        const Vector3 v = (at - *last_) / dt;
        // The old trail goes too, or a route would join the paths of two different cars.
        if (v.magnitude() > jump) {
            points_.clear();
            velocity_ = Vector3::zero();
        } else {
            // From rest to a steady 20 m/s the estimate reads 3, then 5.55, so one jerky frame
            // barely shows.
            velocity_ = Vector3::Lerp(velocity_, Vector3{v.x, 0.0f, v.z}, velocitySmoothing);
        }
    }
    if (dt > 0.0f) last_ = at;
    if (points_.empty() || PlaneGeometry::FlatDistance(points_.back(), at) >= spacing)
        points_.push_back(at);
    while (points_.size() > static_cast<std::size_t>(length / spacing)) points_.pop_front();
}

std::optional<Route> Tracks::From(const Vector3& from) const {
    std::size_t nearest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const float d = PlaneGeometry::FlatDistance(points_[i], from);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // An empty trail leaves best at 1e30 and ends here. Otherwise at least three points must
    // remain from the nearest one on.
    if (best > onTrack || points_.size() - nearest < 3) return {};
    Route route(std::vector<Vector3>(points_.begin() + static_cast<long>(nearest), points_.end()));
    if (route.empty()) return {};
    return route;
}
