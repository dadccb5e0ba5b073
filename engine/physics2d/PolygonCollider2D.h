#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A polygon from its outline points in order (either winding). A concave outline, or one with
// more points than Box2D takes in one shape, is cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

    Outline BuildOutline(const Vector2& scale) const override;

    // Convex pieces of a simple polygon; empty when it has no area.
    static std::vector<std::vector<Vector2>> Decompose(std::vector<Vector2> outline);

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
