/*
 * Computes the quads that cover the visible part of a partly filled image. Linear fills give one
 * quad; radial fills become a sweep, then the boundary of its sector, then a fan of triangles
 * about the pivot. All shapes are worked out in the unit square, and MakePiece maps each point to
 * both the rectangle and the UVs, so the picture stays in place while the fill grows.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct Sweep {
    Vector2 centre;  // normalised
    float startDeg;  // direction of the first edge, counter-clockwise from +x
    float spanDeg;   // signed: negative sweeps clockwise
};

// The direction pointing into the image from each origin, for 180 (edge) and 90 (corner) fills.
constexpr float kEdgeInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};       // bottom, left, top, right
constexpr float kCornerInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};  // BL, TL, TR, BR
// Follows Origin360, whose left and right are swapped compared with Origin180, so the two edge
// tables are not interchangeable.
constexpr float kStart360[4] = {-90.0f, 0.0f, 90.0f, 180.0f};         // bottom, right, top, left
// The pivots are indexed by origin like the angles above, so each table must keep the order of its
// enumeration.
const Vector2 kEdgeCentre[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
const Vector2 kCorner[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

// Radial90 and Radial180 start half their full span before the inward direction, so a full sweep
// is centred on it. A clockwise Radial90 from the bottom left starts at 45 + 45 = 90 degrees,
// straight up, and at amount 0.5 spans -45. The origin indexes the tables and must already be
// 0..3.
Sweep SweepFor(FillMethod method, int origin, float amount, bool clockwise) {
    const float dir = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Radial90:
            return {kCorner[origin], kCornerInward[origin] - dir * 45.0f, dir * 90.0f * amount};
        case FillMethod::Radial180:
            return {kEdgeCentre[origin], kEdgeInward[origin] - dir * 90.0f, dir * 180.0f * amount};
        default:
            return {{0.5f, 0.5f}, kStart360[origin], dir * 360.0f * amount};
    }
}

// Where a ray from `c` leaves the unit square.
Vector2 RayExit(Vector2 c, float deg) {
    const float r = deg * Mathf::Deg2Rad;
    const Vector2 d{std::cos(r), std::sin(r)};
    // Takes the nearest of the sides the ray is heading for. From the centre at 0 degrees only the
    // right side counts: t = 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    // The small thresholds ignore a direction that is nearly parallel to a side. Otherwise
    // rounding in the sine of 180 degrees could give t = 0 for a pivot on the bottom edge and
    // collapse the exit onto the pivot.
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

// Boundary of the swept sector, in sweep order, without the centre.
std::vector<Vector2> SectorBoundary(const Sweep& s) {
    const float span = std::fabs(s.spanDeg);
    const float sign = s.spanDeg < 0.0f ? -1.0f : 1.0f;
    std::vector<std::pair<float, Vector2>> corners;
    for (const Vector2& k : kCorner) {
        const Vector2 d = k - s.centre;
        // The corner that is itself the pivot of a Radial90 fill has no direction.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        const float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees travelled from the first edge in the direction of the sweep: starting at 90 and
        // going clockwise, a corner at 45 is 45 along.
        const float rel = Mathf::Repeat((deg - s.startDeg) * sign, 360.0f);
        // Corners on either edge of the sweep are left out, because the ray exits already supply
        // those points and would give empty triangles.
        if (rel > 1e-4f && rel < span - 1e-4f) corners.push_back({rel, k});
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> boundary{RayExit(s.centre, s.startDeg)};
    // The corners in between keep the outline on the square's border; without them the fan would
    // cut straight across.
    for (const auto& c : corners) boundary.push_back(c.second);
    boundary.push_back(RayExit(s.centre, s.startDeg + s.spanDeg));
    return boundary;
}

ImageFill::Piece MakePiece(const std::array<Vector2, 4>& n, const Rect& rect, const Rect& uv) {
    ImageFill::Piece p;
    for (int i = 0; i < 4; ++i) {
        p.positions[i] = {rect.x + n[i].x * rect.width, rect.y + n[i].y * rect.height};
        p.uvs[i] = {uv.x + n[i].x * uv.width, uv.y + n[i].y * uv.height};
    }
    return p;
}

std::vector<ImageFill::Piece> Linear(const Rect& rect, const Rect& uv, bool horizontal,
                                     bool fromFar, float amount) {
    // Filling 0.3 from the far side covers 0.7 to 1.
    float lo = fromFar ? 1.0f - amount : 0.0f, hi = fromFar ? 1.0f : amount;
    std::array<Vector2, 4> n = horizontal ? std::array<Vector2, 4>{Vector2{lo, 0}, Vector2{lo, 1},
                                                                   Vector2{hi, 1}, Vector2{hi, 0}}
                                          : std::array<Vector2, 4>{Vector2{0, lo}, Vector2{0, hi},
                                                                   Vector2{1, hi}, Vector2{1, lo}};
    return {MakePiece(n, rect, uv)};
}

}  // namespace

std::vector<ImageFill::Piece> ImageFill::Build(const Rect& rect, const Rect& uv, FillMethod method,
                                               int origin, float amount, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return {};
    const int maxOrigin =
        method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3;
    // The image accepts any int as its origin, so it is limited here before it indexes the tables.
    origin = std::clamp(origin, 0, maxOrigin);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical)
        return Linear(rect, uv, method == FillMethod::Horizontal, origin == 1, amount);
    // A complete radial fill covers the whole square whatever its pivot, so one quad replaces the
    // fan.
    if (amount >= 1.0f) return Linear(rect, uv, true, false, 1.0f);

    const Sweep sweep = SweepFor(method, origin, amount, clockwise);
    // A clockwise Radial360 from the bottom at 0.25 gives (0.5, 0), (0, 0), (0, 0.5): two
    // triangles covering the lower left quarter.
    const std::vector<Vector2> boundary = SectorBoundary(sweep);
    std::vector<Piece> pieces;
    // A fan of triangles about the centre; each is a quad with its last corner doubled.
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        pieces.push_back(
            MakePiece({sweep.centre, boundary[i], boundary[i + 1], boundary[i + 1]}, rect, uv));
    }
    return pieces;
}

}  // namespace engine
