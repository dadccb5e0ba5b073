#pragma once

#include <memory>
#include <vector>

#include "engine/render/CombineInstance.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"

namespace engine {

// Meshes built in code, centred on the origin unless said otherwise, with outward normals,
// texture coordinates and clockwise front faces.
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one());
    // Upright along y; `segments` around (at least 3), with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 24);
    // Flat in x and z, facing up; `segments` per side (at least 1).
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int segments = 1);
    // Flat in x and y, facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // The terrain's surface from its origin corner, every `step` height samples.
    static std::shared_ptr<Mesh> Heightmap(const TerrainData& data, int step = 1);
    // The part of it from height sample (x0, z0) to (x1, z1), inclusive, every `step` samples,
    // in the same space and with the same texture coordinates as the whole.
    static std::shared_ptr<Mesh> HeightmapPatch(const TerrainData& data, int step, int x0, int z0,
                                                int x1, int z1);
    // Static batching: one mesh from many. With `mergeSubMeshes` everything lands in sub-mesh 0,
    // otherwise each instance becomes its own sub-mesh. Mirroring transforms keep faces outward.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& instances,
                                         bool mergeSubMeshes = true);
};

}  // namespace engine
