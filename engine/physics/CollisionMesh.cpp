/*
 * Checks collision geometry before it is relied on. Validate covers what any triangle mesh needs,
 * while LaidOutAsGrid tests whether the mesh matches the regular layout that lets a cell number
 * lead straight to its two triangles.
 */
#include "engine/physics/CollisionMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

bool CollisionMesh::Validate(std::string_view owner) const {
    const std::string who(owner);
    if (triangles.size() % 3 != 0) {
        Debug::LogError("MeshCollider '" + who + "': triangle list is not a multiple of 3");
        return false;
    }
    const int count = static_cast<int>(vertices.size());
    for (int index : triangles) {
        if (index < 0 || index >= count) {
            Debug::LogError("MeshCollider '" + who + "': vertex index " + std::to_string(index) +
                            " out of range");
            return false;
        }
    }
    for (const Vector3& v : vertices) {
        if (!v.isFinite()) {
            Debug::LogError("MeshCollider '" + who + "': vertex is not finite");
            return false;
        }
    }
    // A wrong uv count costs only the texture coordinates, so it warns and the mesh still passes.
    if (!uv.empty() && uv.size() != vertices.size()) {
        Debug::LogWarning("MeshCollider '" + who +
                          "': uv count differs from vertex count; hits "
                          "report no texture coordinate");
    }
    return true;
}

bool CollisionMesh::LaidOutAsGrid() const {
    // Clamped before the cast, because a negative gridSide would turn into a huge unsigned number.
    const auto side = static_cast<std::size_t>(std::max(gridSide, 0));
    // Written as a negated comparison so that a NaN cell size fails too. A gridSide of 3 needs 9
    // vertices and 2 * 2 * 6 = 24 indices.
    if (gridSide < 2 || !(gridCell > 0.0f) || vertices.size() != side * side ||
        triangles.size() != (side - 1) * (side - 1) * 6) {
        return false;
    }
    // Positions may be off by a thousandth of a cell, which leaves room for float rounding.
    // Heights are free, so y is not compared.
    const float slack = gridCell * 1e-3f;
    for (int k = 0; k < gridSide; ++k) {
        for (int i = 0; i < gridSide; ++i) {
            const Vector3& v = vertices[static_cast<std::size_t>(k * gridSide + i)];
            if (std::fabs(v.x - i * gridCell) > slack || std::fabs(v.z - k * gridCell) > slack)
                return false;
        }
    }
    const int cells = gridSide - 1;
    for (int c = 0; c < cells * cells; ++c) {
        // The row is multiplied by gridSide, not cells, as each row has one more vertex than
        // cells. With gridSide 3, cell 3 is row 1, column 1, so v00 = 4 and the corners are 4, 5,
        // 7 and 8.
        const int v00 = (c / cells) * gridSide + c % cells;
        const std::array<int, 4> corners{v00, v00 + 1, v00 + gridSide, v00 + gridSide + 1};
        for (int j = c * 6; j < c * 6 + 6; ++j) {
            if (std::find(corners.begin(), corners.end(), triangles[j]) == corners.end())
                return false;
        }
    }
    return true;
}

}  // namespace engine
