#include "engine/physics/CollisionMesh.h"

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
    if (!uv.empty() && uv.size() != vertices.size()) {
        Debug::LogWarning("MeshCollider '" + who +
                          "': uv count differs from vertex count; hits "
                          "report no texture coordinate");
    }
    return true;
}

}  // namespace engine
