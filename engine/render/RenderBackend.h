#pragma once

#include <span>

#include "engine/render/Color32.h"

namespace engine {

class Camera;
class RenderTexture;

// The GPU renderer, when there is one. Without it, cameras that draw into render textures are
// drawn on the CPU when someone reads their pixels, so headless runs see the same picture.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void RenderCamera(Camera& camera) = 0;
    // A block of `target` (or of the last finished screen frame when null), origin lower left,
    // bottom row first. Cameras drawing into `target` draw first, so it shows the scene as it
    // is at the time of the call.
    virtual bool ReadPixels(RenderTexture* target, int x, int y, int width, int height,
                            std::span<Color32> out) = 0;

    static RenderBackend* current() { return current_; }
    static void SetCurrent(RenderBackend* backend) { current_ = backend; }

private:
    static inline RenderBackend* current_ = nullptr;
};

}  // namespace engine
