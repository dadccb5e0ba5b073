#pragma once

#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

class Camera;

// What a camera draws this frame, in drawing order: opaque geometry nearest first (cheap depth
// rejection), then transparent geometry by queue, sorting order and farthest first. Both the
// GL renderer and the CPU rasterizer draw from it, so they agree on what is visible.
class DrawQueue {
public:
    static std::vector<DrawItem> Collect(const Camera& camera);
};

}  // namespace engine
