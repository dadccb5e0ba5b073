#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Geometry for a MeshCollider: vertices in the object's local space, three vertex indices per
// triangle and, for texture-coordinate hits, one texture coordinate per vertex.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // False, with a log line naming `owner`, when indices are out of range or not whole triangles.
    bool Validate(std::string_view owner) const;
};

}  // namespace engine
