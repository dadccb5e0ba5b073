#pragma once

#include <span>

#include "engine/render/Color32.h"

namespace engine {

class Camera;

// The GPU renderer, when there is one. Cameras that draw into render textures are drawn on the
// CPU as well when someone reads their pixels (RenderTexture::ReadActive).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void RenderCamera(Camera& camera) = 0;
    // A block of the last finished screen frame, origin lower left, bottom row first.
    virtual bool ReadScreenBlock(int x, int y, int width, int height, std::span<Color32> out) = 0;

    static RenderBackend* current() { return current_; }
    static void SetCurrent(RenderBackend* backend) { current_ = backend; }

private:
    static inline RenderBackend* current_ = nullptr;
};

}  // namespace engine
