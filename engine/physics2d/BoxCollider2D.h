/*
 * A box-shaped 2D collider that stores its size unscaled and applies the scale when the outline is
 * built.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size);

    Outline BuildOutline(const Vector2& scale) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
