/*
 * Turns a polygon outline into convex pieces that Box2D can take. BuildOutline applies offset and
 * scale, and Decompose then makes the winding counter-clockwise, keeps a small convex outline
 * whole and cuts other outlines into triangles by removing one corner at a time. The helpers rely
 * on that winding, so the reversal has to come before them.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Box2D's b2_maxPolygonVertices.
constexpr std::size_t MaxConvexPoints = 8;

// Twice the signed area of the triangle, positive when o, a, b run counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

bool Convex(const std::vector<Vector2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Expects counter-clockwise points; a zero, from three points in line, still counts as
        // convex.
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0.0f) return false;
    }
    return true;
}

bool Inside(const Vector2& q, const Vector2& a, const Vector2& b, const Vector2& c) {
    // Points on an edge count as inside, so they also prevent a cut.
    return Cross(a, b, q) >= 0.0f && Cross(b, c, q) >= 0.0f && Cross(c, a, q) >= 0.0f;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    for (const Vector2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            // One bad point rejects the whole set, and the previous outline stays in use.
            Debug::LogWarning("PolygonCollider2D.SetPoints: a point is not finite; points ignored");
            return;
        }
    }
    points_ = std::move(points);
    ShapeChanged();
}

Collider2D::Outline PolygonCollider2D::BuildOutline(const Vector2& scale) const {
    std::vector<Vector2> scaled;
    scaled.reserve(points_.size());
    for (const Vector2& p : points_)
        scaled.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    Outline outline;
    // A negative scale on one axis mirrors the points and flips their winding, which Decompose
    // undoes.
    outline.polygons = Decompose(std::move(scaled));
    return outline;
}

std::vector<std::vector<Vector2>> PolygonCollider2D::Decompose(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> pieces;
    if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-8f) return pieces;
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (p.size() <= MaxConvexPoints && Convex(p)) return {p};
    // Ear clipping: cut off a convex corner with no other point inside, until a triangle is left.
    std::size_t guard = p.size() * p.size();
    // Each pass removes one point or gives up, so a convex outline of ten points with no three in
    // line ends as eight triangles.
    while (p.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (std::size_t i = 0; i < p.size() && !cut; ++i) {
            const Vector2& a = p[(i + p.size() - 1) % p.size()];
            const Vector2& b = p[i];
            const Vector2& c = p[(i + 1) % p.size()];
            // Skips inward and flat corners, which cannot be cut off as a triangle with area.
            if (Cross(a, b, c) <= 1e-9f) continue;
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j) {
                const Vector2& q = p[j];
                // Compared by value, so a repeated point equal to a corner does not block the cut.
                if (q == a || q == b || q == c) continue;
                empty = !Inside(q, a, b, c);
            }
            if (!empty) continue;
            // The points are copied before the erase, because a, b and c refer into p.
            pieces.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // With no corner left to cut, the pieces found so far are kept.
        if (!cut) break;
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 1e-9f) pieces.push_back(p);
    return pieces;
}

}  // namespace engine
