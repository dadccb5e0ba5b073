#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"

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

bool RenderTexture::ReadActive(int x, int y, int width, int height, std::span<Color32> out) {
    if (out.size() < static_cast<size_t>(width) * height) return false;
    return reader_ ? reader_(active_, x, y, width, height, out)
                   : ReadCpu(active_, x, y, width, height, out);
}

RenderTexture::Reader RenderTexture::SetReader(Reader reader) {
    Reader previous = std::move(reader_);
    reader_ = std::move(reader);
    return previous;
}

bool RenderTexture::ReadCpu(RenderTexture* target, int x, int y, int width, int height,
                            std::span<Color32> out) {
    if (!target) return false;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int sx = std::clamp(x + col, 0, target->width_ - 1);
            const int sy = std::clamp(y + row, 0, target->height_ - 1);
            out[static_cast<size_t>(row) * width + col] =
                target->cpuPixels_[static_cast<size_t>(sy) * target->width_ + sx];
        }
    }
    return true;
}

}  // namespace engine
