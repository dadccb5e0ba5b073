/*
 * Keeps a circle's radius finite and non-negative, and reports the shape as a scaled centre and
 * radius without polygons.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Debug::LogWarning("CircleCollider2D.SetRadius: not a finite number, ignored");
        return;
    }
    radius_ = std::fabs(radius);
    ShapeChanged();
}

Collider2D::Outline CircleCollider2D::BuildOutline(const Vector2& scale) const {
    Outline outline;
    outline.circle = true;
    outline.circleCenter = {offset().x * scale.x, offset().y * scale.y};
    // Radius 0.5 under scale (2, -3) gives 1.5; the floor stops a zero radius or scale from
    // producing an empty circle.
    outline.circleRadius =
        std::max(radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)), 0.001f);
    return outline;
}

}  // namespace engine
