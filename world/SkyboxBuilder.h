#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace city {

// The sky's cube, "SkyboxCube": a unit box seen from inside, ground colour below the horizon
// (its middle) and the sky's gradient above it, drawn as a backdrop at the far plane where the
// city left the view empty, so it stands behind the city however large the presets make it.
class SkyboxBuilder {
public:
    static engine::GameObject* Build(engine::Transform* parent = nullptr);
    static std::shared_ptr<engine::Mesh> Mesh();
};

}  // namespace city
