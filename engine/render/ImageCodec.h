#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {

enum class ImageFormat { Unknown, Jpeg, Png };

// Pixels of a decoded file, bottom row first (texture order: (0, 0) is the lower-left corner).
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// JPEG through libjpeg-turbo, PNG through stb. Decoding never trusts the file: sizes are
// checked before any allocation and a damaged file is an error, never a partial image.
class ImageCodec {
public:
    // Larger images are refused, so a hostile header cannot make us allocate gigabytes.
    static constexpr int kMaxDimension = 8192;

    static ImageFormat Detect(std::span<const std::uint8_t> bytes);
    // On failure returns nothing and puts a short reason in `error`.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes,
                                              std::string& error);
    // `pixels` bottom row first, width × height entries; empty result on failure.
    static std::vector<std::uint8_t> EncodeJpeg(std::span<const Color32> pixels, int width,
                                                int height, int quality);
    static std::vector<std::uint8_t> EncodePng(std::span<const Color32> pixels, int width,
                                               int height);

private:
    static std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes,
                                                  std::string& error);
    static std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes,
                                                 std::string& error);
};

}  // namespace engine
