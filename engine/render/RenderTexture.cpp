#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
    if (width < 1 || height < 1 || width > ImageCodec::kMaxDimension ||
        height > ImageCodec::kMaxDimension) {
        Debug::LogError("RenderTexture: size " + std::to_string(width) + "x" +
                        std::to_string(height) + " refused, using 1x1");
        width = height = 1;
    }
    width_ = width;
    height_ = height;
    SetMipChain(false);
    SetWrapMode(TextureWrapMode::Clamp);
    cpuPixels_.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
    BumpVersion();
}

RenderTexture::~RenderTexture() {
    if (active_ == this) active_ = nullptr;
}

// A render texture is read as the CPU draws it, whether or not a GPU renderer shows it: what the
// game keeps of one (a painted body) is then the same in a window and headless, and on every
// GPU, so a recorded game replays to the same files. The screen is only the GPU's.
bool RenderTexture::ReadActive(int x, int y, int width, int height, std::span<Color32> out) {
    if (width <= 0 || height <= 0 || out.size() < static_cast<size_t>(width) * height) return false;
    if (!active_) {
        RenderBackend* backend = RenderBackend::current();
        return backend && backend->ReadScreenBlock(x, y, width, height, out);
    }
    SoftwareRasterizer::RenderCamerasInto(*active_);
    return active_->ReadCpu(x, y, width, height, out);
}

bool RenderTexture::ReadCpu(int x, int y, int width, int height, std::span<Color32> out) const {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int sx = std::clamp(x + col, 0, width_ - 1);
            const int sy = std::clamp(y + row, 0, height_ - 1);
            out[static_cast<size_t>(row) * width + col] =
                cpuPixels_[static_cast<size_t>(sy) * width_ + sx];
        }
    }
    return true;
}

}  // namespace engine
