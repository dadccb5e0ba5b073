#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace city {

// Collects coloured, textured triangles into one mesh, so a whole patch of scenery draws in one
// call. Every face is given with the normal it must face; the winding follows from it.
class MeshBatch {
public:
    // Quad a-b-c-d, corners in order around it; texture coordinates per corner.
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d, const engine::Vector3& normal, const engine::Color& color,
              const engine::Vector2 (&uv)[4]);
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d, const engine::Vector3& normal, const engine::Color& color);
    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                  const engine::Vector3& normal, const engine::Color& color);
    // A box standing on `base` (the centre of its bottom face), turned by `yaw` degrees. Side
    // faces get texture coordinates in units of `tile` metres (x across, y up), so a facade
    // texture repeats per storey; top and bottom take one texel corner. `top` colours the roof.
    void Box(const engine::Vector3& base, const engine::Vector3& size, float yaw,
             const engine::Color& color, const engine::Color& top, engine::Vector2 tile = {1, 1});
    // A wedge rising from its low edge at `base` along `yaw`: a ramp.
    void Wedge(const engine::Vector3& base, float yaw, float length, float width, float height,
               const engine::Color& color);

    bool empty() const { return vertices_.empty(); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<engine::Vector3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    std::uint32_t Add(const engine::Vector3& p, const engine::Vector3& n, const engine::Color& c,
                      engine::Vector2 uv);
    void Face(std::uint32_t a, std::uint32_t b, std::uint32_t c, const engine::Vector3& normal);

    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Vector2> uv_;
    std::vector<engine::Color> colors_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace city
