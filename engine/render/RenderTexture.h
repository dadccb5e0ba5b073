#pragma once

#include <span>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture cameras render into. Materials may sample it like any texture; Texture2D::ReadPixels
// copies its pixels back to the CPU while it is the active render texture.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    TextureDimension dimension() const override { return TextureDimension::Tex2D; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depthBits_; }

    static RenderTexture* active() { return active_; }
    static void SetActive(RenderTexture* target) { active_ = target; }

    // The CPU's picture of this target, drawn when it is read back.
    std::span<Color32> cpuPixels() { return cpuPixels_; }

    // A block of the active render texture (origin lower left, bottom row first), drawn and read
    // on the CPU with or without a GPU renderer; with no active texture, of the screen's last
    // frame through the GPU renderer.
    static bool ReadActive(int x, int y, int width, int height, std::span<Color32> out);

private:
    bool ReadCpu(int x, int y, int width, int height, std::span<Color32> out) const;

    static inline RenderTexture* active_ = nullptr;
    int width_ = 1;
    int height_ = 1;
    int depthBits_ = 24;
    std::vector<Color32> cpuPixels_;
};

}  // namespace engine
