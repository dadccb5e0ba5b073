#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace city {

// Meshes for the props the missions place on the city's courses: traffic cones, checkpoint
// rings and the grass strips beside the road. Vertex-coloured, standing on their origin.
class PropMeshes {
public:
    // A traffic cone, `height` metres, orange with a white band, on a square foot.
    static std::shared_ptr<engine::Mesh> Cone(float height = 0.75f);
    // An upright ring facing +z (the way a car drives through it), `radius` to the middle of
    // its tube, `thickness` thick, resting on its origin.
    static std::shared_ptr<engine::Mesh> Ring(float radius = 4.0f, float thickness = 0.35f,
                                              int segments = 32);
    // A flat strip of grass a few centimetres high, `size` x by z.
    static std::shared_ptr<engine::Mesh> GrassStrip(const engine::Vector2& size);
};

}  // namespace city
