#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class TriangleTree;

// Geometry for a MeshCollider: vertices in the object's local space, three vertex indices per
// triangle and, for texture-coordinate hits, one texture coordinate per vertex.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    // A height grid, when gridSide > 0: gridSide x gridSide vertices row by row (x fastest, then
    // z) at gridCell m spacing from the local origin, and two triangles per cell in the same
    // order, each over its cell's corners. Rays then look up the cells they cross.
    int gridSide = 0;
    float gridCell = 0.0f;
    // Bullet's tree over the triangles, when made ahead (TriangleTree::Build, or read back);
    // without it a triangle collider builds its own when its shape is made.
    std::shared_ptr<TriangleTree> tree;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // False, with a log line naming `owner`, when indices are out of range or not whole triangles.
    bool Validate(std::string_view owner) const;
    // Whether gridSide and gridCell describe the vertices and triangles as they are.
    bool LaidOutAsGrid() const;
};

}  // namespace engine
