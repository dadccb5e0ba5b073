/*
 * Stores a box's size and builds its outline as one four-cornered polygon, scaled and offset but
 * not rotated.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Debug::LogWarning("BoxCollider2D.SetSize: not a finite vector, ignored");
        return;
    }
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

Collider2D::Outline BoxCollider2D::BuildOutline(const Vector2& scale) const {
    // The floor keeps each side at least 0.01 long, so a zero size or scale still yields a polygon
    // with area.
    const float hx = std::max(size_.x * std::fabs(scale.x) * 0.5f, 0.005f);
    const float hy = std::max(size_.y * std::fabs(scale.y) * 0.5f, 0.005f);
    const Vector2 c{offset().x * scale.x, offset().y * scale.y};
    Outline outline;
    // Corners run counter-clockwise even under a mirroring scale, since hx and hy are always
    // positive.
    outline.polygons.push_back(
        {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}});
    return outline;
}

}  // namespace engine
