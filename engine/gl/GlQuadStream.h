#pragma once

#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Quads built on the CPU each frame (sprites, particles, flares, UI) in the mesh vertex layout,
// drawn as two triangles each: (0, 1, 2) and (0, 2, 3).
class GlQuadStream {
public:
    GlQuadStream();
    ~GlQuadStream();
    GlQuadStream(const GlQuadStream&) = delete;
    GlQuadStream& operator=(const GlQuadStream&) = delete;

    void Clear() { vertices_.clear(); }
    void Add(const std::array<Vector3, 4>& positions, const std::array<Vector2, 4>& uvs,
             const Color& color, const Vector3& normal = Vector3::back());
    bool empty() const { return vertices_.empty(); }
    // Uploads and draws everything added since Clear().
    void Draw();

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace engine
