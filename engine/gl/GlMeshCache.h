#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

// Vertex arrays of meshes, uploaded again when a mesh's version changes. Vertex layout:
// position, normal, texture coordinate, colour (attributes 0 to 3).
class GlMeshCache {
public:
    struct SubMesh {
        GLsizei count = 0;
        std::uintptr_t offset = 0;  // bytes into the index buffer
    };
    struct Entry {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        std::uint64_t version = 0;
        std::vector<SubMesh> subMeshes;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads when needed; a mesh marked no longer readable then gives up its CPU arrays.
    const Entry& Get(Mesh& mesh);
    void Forget(const Mesh* mesh);

    // Binds `vao` with the standard layout over `vbo` (used by streamed geometry too).
    static void DescribeLayout(GLuint vao, GLuint vbo);
    static constexpr int kFloatsPerVertex = 12;

private:
    void Upload(Mesh& mesh, Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
