#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// The radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Outline BuildOutline(const Vector2& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
