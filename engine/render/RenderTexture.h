#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture cameras render into. Materials may sample it like any texture; Texture2D::ReadPixels
// copies its pixels back to the CPU while it is the active render texture.
class RenderTexture : public Texture {
public:
    // Reads a block (origin lower left, bottom row first) of `target`, or of the last screen
    // frame when `target` is null. Installed by the renderer that owns the pixels.
    using Reader = std::function<bool(RenderTexture* target, int x, int y, int width, int height,
                                      std::span<Color32> out)>;

    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    TextureDimension dimension() const override { return TextureDimension::Tex2D; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depthBits_; }

    static RenderTexture* active() { return active_; }
    static void SetActive(RenderTexture* target) { active_ = target; }

    // Pixels kept on the CPU when no GPU renderer owns this target (headless runs).
    std::span<Color32> cpuPixels() { return cpuPixels_; }
    // Marks the GPU or CPU contents as changed (a camera rendered into it).
    void MarkRendered() { BumpVersion(); }

    static bool ReadActive(int x, int y, int width, int height, std::span<Color32> out);
    // Returns the previous reader; an empty reader restores the CPU one.
    static Reader SetReader(Reader reader);

private:
    static bool ReadCpu(RenderTexture* target, int x, int y, int width, int height,
                        std::span<Color32> out);

    static inline RenderTexture* active_ = nullptr;
    static inline Reader reader_;
    int width_ = 1;
    int height_ = 1;
    int depthBits_ = 24;
    std::vector<Color32> cpuPixels_;
};

}  // namespace engine
