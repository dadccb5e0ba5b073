/*
 * Collects quads as plain vertices on the CPU and sends them to GL in one draw call. Add expands
 * each quad to six full vertices, so no index buffer is needed. Draw uploads the whole list but
 * doesn't empty it; Clear has to start each new batch.
 */
#include "engine/gl/GlQuadStream.h"

#include "engine/gl/GlMeshCache.h"

namespace engine {

GlQuadStream::GlQuadStream() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // Leaves the vertex array bound, hence the unbinding below.
    GlMeshCache::DescribeLayout(vao_, vbo_);
    glBindVertexArray(0);
}

GlQuadStream::~GlQuadStream() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void GlQuadStream::Add(const std::array<Vector3, 4>& positions, const std::array<Vector2, 4>& uvs,
                       const Color& color, const Vector3& normal) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) {
        const Vector3& p = positions[static_cast<size_t>(i)];
        const Vector2& uv = uvs[static_cast<size_t>(i)];
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, uv.x, uv.y,
                                           color.r, color.g, color.b, color.a});
    }
}

void GlQuadStream::Draw() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    // One quad holds 72 floats, and 72 / 12 gives 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0,
                 static_cast<GLsizei>(vertices_.size() / GlMeshCache::kFloatsPerVertex));
    glBindVertexArray(0);
}

}  // namespace engine
