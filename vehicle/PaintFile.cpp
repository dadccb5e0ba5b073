#include "vehicle/PaintFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

namespace {

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

std::shared_ptr<engine::Texture2D> PaintFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        engine::Debug::Log("no painted body at " + path.string() + "; the car keeps its own paint");
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    std::string reason = "cannot be read";
    std::optional<engine::DecodedImage> image;
    // The painting tool writes JPEG only; anything else under that name is not ours.
    if (bytes && engine::ImageCodec::Detect(*bytes) != engine::ImageFormat::Jpeg) {
        reason = "is not a JPEG file";
    } else if (bytes) {
        image = engine::ImageCodec::Decode(*bytes, reason);
    }
    if (!image) {
        engine::Debug::LogWarning("painted body " + path.string() + " " + reason +
                                  "; the car keeps its own paint");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(image->width, image->height,
                                                       engine::TextureFormat::RGB24);
    texture->SetPixels32(image->pixels);
    texture->Apply();
    texture->Compress(false);
    return texture;
}
