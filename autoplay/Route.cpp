/*
 * Measures positions, directions and safe speeds along a polyline. The constructor drops
 * near-duplicate points and works out cumulative distances, directions and yaws, which the queries
 * then only read. SegmentAt turns a distance into a segment index for nearly all of them, and
 * needs a route of at least two points, so each caller checks empty() first.
 */
#include "autoplay/Route.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float lookBack = 5.0f;       // m a car may have slipped back along its route
constexpr float curveHalfSpan = 4.0f;  // m either side over which a bend is measured
constexpr float limitSample = 2.0f;    // m between two points looked at ahead

}  // namespace

Route::Route(std::vector<Vector3> points) {
    // Repeated points make zero-length segments without a direction.
    for (const Vector3& p : points) {
        // Compared with the last point kept, not the last one given: points at 0, 0.03 and 0.06 m
        // leave 0 and 0.06.
        if (points_.empty() || PlaneGeometry::FlatDistance(points_.back(), p) > 0.05f)
            points_.push_back(p);
    }
    float along = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) along += PlaneGeometry::FlatDistance(points_[i - 1], points_[i]);
        cumulative_.push_back(along);
    }
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        directions_.push_back(PlaneGeometry::Flat(points_[i + 1] - points_[i]).normalized());
        yaws_.push_back(PlaneGeometry::YawOf(directions_.back()));
    }
}

int Route::SegmentAt(float along) const {
    // With distances {0, 10, 25}, 10 gives segment 1, the one starting there; 25 would give 2 and
    // is clamped to 1, the last segment.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), along);
    const int after = static_cast<int>(it - cumulative_.begin());
    return std::clamp(after - 1, 0, static_cast<int>(points_.size()) - 2);
}

float Route::Progress(const Vector3& p, float from, float window) const {
    if (empty()) return 0.0f;
    float best = 1e30f, at = from;
    const int first = SegmentAt(from - lookBack);
    for (int i = first; i + 1 < static_cast<int>(points_.size()); ++i) {
        // The window is tested against a segment's start, so a segment that begins inside it is
        // searched to its far end.
        if (cumulative_[i] > from + window) break;
        const Vector3 a = PlaneGeometry::Flat(points_[i]), b = PlaneGeometry::Flat(points_[i + 1]);
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        // `len2` can't be zero, because the constructor keeps neighbouring points more than 0.05 m
        // apart.
        const float t = engine::Mathf::Clamp01(Vector3::Dot(PlaneGeometry::Flat(p) - a, ab) / len2);
        const float d = (a + ab * t - PlaneGeometry::Flat(p)).magnitude();
        if (d < best) {
            best = d;
            at = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
        }
    }
    return at;
}

float Route::Offset(const Vector3& p, float along) const {
    return PlaneGeometry::FlatDistance(PointAt(along), p);
}

Vector3 Route::PointAt(float along) const {
    if (empty()) return points_.empty() ? Vector3::zero() : points_.front();
    if (along >= length()) return points_.back();
    const int i = SegmentAt(std::max(along, 0.0f));
    const float span = cumulative_[i + 1] - cumulative_[i];
    const float t = span > 0.0f ? (std::max(along, 0.0f) - cumulative_[i]) / span : 0.0f;
    return Vector3::Lerp(points_[i], points_[i + 1], t);
}

Vector3 Route::DirectionAt(float along) const {
    if (empty()) return Vector3::forward();
    return directions_[SegmentAt(std::clamp(along, 0.0f, length()))];
}

// Where `along` lies, walking on from `from`, a segment at or before it.
int Route::SegmentAfter(int from, float along) const {
    const int last = static_cast<int>(points_.size()) - 2;
    while (from < last && cumulative_[static_cast<std::size_t>(from) + 1] <= along) ++from;
    // The walk only goes forward, so a caller must pass distances that don't decrease from one
    // call to the next.
    return from;
}

float Route::SpeedLimit(float along, float ahead, float grip, float braking, float endSpeed) const {
    const float toEnd = std::max(length() - along, 0.0f);
    // From v² = v0² + 2·a·d: stopping in 50 m at 4 m/s² allows sqrt(2 · 4 · 50) = 20 m/s.
    float limit = std::sqrt(endSpeed * endSpeed + 2.0f * braking * toEnd);
    if (empty()) return limit;
    // The bends are looked at in order, so the segments under them are walked to, not searched.
    int before = SegmentAt(std::max(along - curveHalfSpan, 0.0f));
    int after = SegmentAt(std::min(along + curveHalfSpan, length()));
    for (float s = along; s <= along + ahead && s < length(); s += limitSample) {
        // The heading's turn per metre (1/m) over the few metres either side of s.
        const float a = std::max(s - curveHalfSpan, 0.0f);
        const float b = std::min(s + curveHalfSpan, length());
        before = SegmentAfter(before, a);
        after = SegmentAfter(after, b);
        // The span is cut off at both ends of the route; a very short one would blow up the
        // division below.
        if (b - a < 0.5f) continue;
        const float turn = engine::Mathf::DeltaAngle(yaws_[before], yaws_[after]);
        // A 90° turn within the 8 m span gives 1.571 / 8 = 0.196 per metre. With a grip of 5 the
        // corner speed is sqrt(5 / 0.196), about 5 m/s; 10 m before it, braking at 4, the limit is
        // sqrt(25.5 + 80), about 10.3 m/s.
        const float curvature = std::fabs(turn) * engine::Mathf::Deg2Rad / (b - a);
        // Nearly straight road sets no limit, and a curvature of zero must not reach the division.
        if (curvature < 1e-4f) continue;
        const float corner = std::sqrt(grip / curvature);
        limit = std::min(limit, std::sqrt(corner * corner + 2.0f * braking * (s - along)));
    }
    return limit;
}
