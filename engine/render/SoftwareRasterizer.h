#pragma once

namespace engine {

class Camera;
class RenderTexture;

// Draws cameras into render textures on the CPU when there is no GPU renderer, so the pixels a
// headless run reads back (the painting tool's canvas) are the ones a window would show.
// It draws meshes and sprites with colour, texture, vertex colours, per-vertex light, fog,
// depth testing and blending; particles, flares, terrain and reflections are left to the GPU.
class SoftwareRasterizer {
public:
    static void Render(const Camera& camera, RenderTexture& target);
    // Every running camera that targets `target`, in depth order.
    static void RenderCamerasInto(RenderTexture& target);
};

}  // namespace engine
