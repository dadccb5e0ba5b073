#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class GameObject;

// A camera's culling decisions, with its frustum and distances worked out once so a whole
// scene can be tested cheaply.
class CullingView {
public:
    explicit CullingView(const Camera& camera);

    // In the culling mask, within the layer's distance and inside the view. The distance is
    // the straight one to the box centre with spherical culling, else the depth along the view.
    bool Sees(const GameObject& object, const Bounds& worldBox) const;
    // Whether anything of `layers` (a mask) inside `worldBox` might pass Sees: false only when
    // none can.
    bool MaySee(const Bounds& worldBox, std::uint32_t layers) const;

private:
    const Camera& camera_;
    Frustum frustum_;
    Vector3 eye_;
    Vector3 forward_;
    bool spherical_;
    std::array<float, 32> distances_{};
};

}  // namespace engine
