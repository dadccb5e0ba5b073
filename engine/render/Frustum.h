#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a view volume, taken from a view-projection matrix (GL clip space).
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (conservative near corners).
    bool Intersects(const Bounds& box) const;

private:
    struct Plane {
        Vector3 normal;
        float d = 0.0f;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine
