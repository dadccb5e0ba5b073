/*
 * Keeps one vertex array, vertex buffer and index buffer per mesh, keyed by the mesh's address.
 * Get compares versions and calls Upload when the GPU copy is absent or stale. Submeshes share the
 * index buffer and are told apart by count and byte offset. An entry stays until Forget or the
 * destructor removes it, and both need the GL context current.
 */
#include "engine/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) {
        glDeleteVertexArrays(1, &entry.vao);
        glDeleteBuffers(1, &entry.vbo);
        glDeleteBuffers(1, &entry.ibo);
    }
}

void GlMeshCache::Forget(const Mesh* mesh) {
    const auto it = entries_.find(mesh);
    if (it == entries_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    entries_.erase(it);
}

void GlMeshCache::DescribeLayout(GLuint vao, GLuint vbo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    // Sizes and offsets count floats: colour starts at float 8, which is byte 32 of a 48-byte
    // vertex.
    const struct {
        GLint size;
        int offset;
    } attributes[] = {{3, 0}, {3, 3}, {2, 6}, {4, 8}};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attributes[i].offset * sizeof(float)));
    }
}

const GlMeshCache::Entry& GlMeshCache::Get(Mesh& mesh) {
    // A new mesh gets an entry with vao 0, which forces the first upload.
    Entry& entry = entries_[&mesh];
    if (entry.vao == 0 || entry.version != mesh.version()) Upload(mesh, entry);
    return entry;
}

void GlMeshCache::Upload(Mesh& mesh, Entry& entry) {
    // The objects and layout are made once. Later uploads refill the same buffers, which the
    // vertex array still refers to.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
        DescribeLayout(entry.vao, entry.vbo);
    }
    std::vector<float> data;
    data.reserve(mesh.vertices().size() * kFloatsPerVertex);
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vector3& p = mesh.vertices()[i];
        // Absent arrays get defaults, but one that isn't empty must be as long as the vertices.
        const Vector3 n = mesh.normals().empty() ? Vector3::up() : mesh.normals()[i];
        const Vector2 uv = mesh.uv().empty() ? Vector2() : mesh.uv()[i];
        const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    std::vector<std::uint32_t> indices;
    entry.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // The offset is taken before this submesh's indices are appended: after a first submesh of
        // 6 indices, the second starts at byte 24.
        entry.subMeshes.push_back(
            {static_cast<GLsizei>(tris.size()), indices.size() * sizeof(std::uint32_t)});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it must be made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    entry.version = mesh.version();
    // Comes last because the mesh may drop its arrays here, and everything above reads them.
    mesh.Uploaded();
}

}  // namespace engine
