/*
 * Turns JPEG and PNG bytes into bottom-row-first RGBA pixels and back. Decode picks the format
 * from the leading bytes, not from a file name, and each decoder reads the header, checks the
 * dimensions, and only then makes the pixel buffer. PNG data first passes through CheckChunks, and
 * stb reads the filtered copy. TurboJPEG can flip rows itself, whereas PNG goes through FlipRows
 * in both directions. Decoders report failure with an empty optional and a reason, encoders with
 * an empty vector.
 */
#include "engine/render/ImageCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// The caller must make sure four bytes are available at `at`; nothing is checked here.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// The chunks stb is given, checked: stb sizes its buffer by a chunk's declared length before
// it reads the chunk, so one that claims more bytes than the file holds would have it allocate
// up to gigabytes (found by fuzzing): such a file is cut short, and refused. stb also copies an
// empty image data chunk into a buffer not yet made, a null pointer passed to memcpy (also found
// by fuzzing); an empty chunk adds nothing to the image, so it is left out. The rest is kept
// byte for byte, up to the end chunk and whatever follows it.
bool CheckChunks(std::span<const std::uint8_t> png, std::vector<std::uint8_t>& kept) {
    constexpr std::size_t signature = 8, head = 8, checksum = 4;
    // A chunk starts with a four-byte length, then its four-byte type, hence the offset of 4.
    const auto typeIs = [&png](std::size_t at, const char* type) {
        return std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4));
    };
    std::size_t at = std::min(png.size(), signature);
    kept.assign(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    while (at + head <= png.size()) {
        const std::size_t length = BigEndian32(png, at);
        // The length counts only the chunk's data: 13 bytes at offset 8 end at 8 + 8 + 13 + 4 =
        // 33.
        const std::size_t end = at + head + length + checksum;
        if (end > png.size()) return false;
        const bool last = typeIs(at, "IEND");
        if (length > 0 || !typeIs(at, "IDAT"))
            kept.insert(kept.end(), png.begin() + static_cast<std::ptrdiff_t>(at),
                        png.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
        if (last) break;
    }
    // Copies what follows the end chunk, or a tail too short to hold another chunk head; judging
    // such a tail is left to stb.
    kept.insert(kept.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
    return true;
}

// Lets TjHandle destroy the TurboJPEG handle on every return path.
struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// At the limit an image has 8192 * 8192 = 67,108,864 pixels, or 256 MiB at four bytes each, so the
// pixel count also fits an int.
bool DimensionsAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= ImageCodec::kMaxDimension &&
           height <= ImageCodec::kMaxDimension;
}

// TurboJPEG uses the warning code when it could carry on despite bad data, so that case is worded
// as damage.
std::string TjError(tjhandle handle) {
    const int code = tjGetErrorCode(handle);
    std::string text = tjGetErrorStr2(handle);
    return code == TJERR_WARNING ? "damaged JPEG (" + text + ")" : text;
}

// Files store the top row first; textures want the bottom row first.
std::vector<Color32> FlipRows(const Color32* pixels, int width, int height) {
    std::vector<Color32> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 lands in row 2 and row 1 stays. Flipping twice restores the input,
        // so one function serves both reading and writing.
        std::memcpy(&out[static_cast<size_t>(height - 1 - y) * width],
                    pixels + static_cast<size_t>(y) * width, sizeof(Color32) * width);
    }
    return out;
}

// The exact size match keeps the encoders from reading beyond the span, as they are given only a
// pointer and dimensions.
bool EncodeArgumentsValid(std::span<const Color32> pixels, int width, int height) {
    return DimensionsAllowed(width, height) &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

ImageFormat ImageCodec::Detect(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Each size test comes before the bytes are read, so short or empty input ends as Unknown.
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        return ImageFormat::Jpeg;
    }
    if (bytes.size() >= sizeof(kPng) &&
        std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) {
        return ImageFormat::Png;
    }
    return ImageFormat::Unknown;
}

std::optional<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes,
                                               std::string& error) {
    switch (Detect(bytes)) {
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes, error);
        case ImageFormat::Png:
            return DecodePng(bytes, error);
        case ImageFormat::Unknown:
            break;
    }
    error = bytes.empty() ? "no data" : "not a JPEG or PNG image";
    return std::nullopt;
}

std::optional<DecodedImage> ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes,
                                                   std::string& error) {
    TjHandle handle(tjInitDecompress());
    if (!handle) {
        error = "JPEG decoder unavailable";
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // This reads only the header, giving the dimensions to check before the pixel buffer is
    // allocated.
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                            &width, &height, &subsampling, &colorspace) != 0) {
        error = TjError(handle.get());
        return std::nullopt;
    }
    if (!DimensionsAllowed(width, height)) {
        error = "JPEG size " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        return std::nullopt;
    }
    // The decoder writes straight into this buffer: pitch 0 means tightly packed rows, TJPF_RGBA
    // matches the field order of Color32, and the bottom-up flag makes a separate flip
    // unnecessary. The scan limit makes a progressive file with an excessive number of scans fail
    // instead of using up decoding time.
    DecodedImage image{width, height, std::vector<Color32>(static_cast<size_t>(width) * height)};
    // A truncated file still fills the image and reports only a warning; it is damaged all the
    // same, so any non-zero result counts as a failure.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(image.pixels.data()), width, 0, height,
                      TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS) != 0) {
        error = TjError(handle.get());
        return std::nullopt;
    }
    return image;
}

std::optional<DecodedImage> ImageCodec::DecodePng(std::span<const std::uint8_t> file,
                                                  std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!CheckChunks(file, bytes)) {
        error = "PNG: a chunk runs past the end of the file";
        return std::nullopt;
    }
    // stb takes an int length, so a larger size is capped instead of turning negative.
    const int length = static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = std::string("PNG: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (!DimensionsAllowed(width, height)) {
        error = "PNG size " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds, so the buffer has four bytes per pixel
    // even when `channels` reports 3 or 1. The buffer belongs to stb and is released with its own
    // free function.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4),
        stbi_image_free);
    if (!data) {
        error = std::string("PNG: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // FlipRows copies the pixels, so the result does not depend on stb's buffer, which is freed on
    // return.
    return DecodedImage{width, height,
                        FlipRows(reinterpret_cast<const Color32*>(data.get()), width, height)};
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(std::span<const Color32> pixels, int width,
                                                 int height, int quality) {
    if (!EncodeArgumentsValid(pixels, width, height)) return {};
    TjHandle handle(tjInitCompress());
    if (!handle) return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The null buffer makes TurboJPEG allocate the output, which tjFree below releases on success
    // and failure alike. Quality is clamped to 1 to 100, 4:2:0 halves the colour resolution both
    // ways, and alpha is lost because JPEG has none.
    const int result = tjCompress2(
        handle.get(), reinterpret_cast<const unsigned char*>(pixels.data()), width, 0, height,
        TJPF_RGBA, &buffer, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
    std::vector<std::uint8_t> out;
    if (result == 0) out.assign(buffer, buffer + size);
    tjFree(buffer);
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(std::span<const Color32> pixels, int width,
                                                int height) {
    if (!EncodeArgumentsValid(pixels, width, height)) return {};
    const std::vector<Color32> topDown = FlipRows(pixels.data(), width, height);
    std::vector<std::uint8_t> out;
    // The lambda captures nothing so that it converts to stb's C callback; the output vector
    // arrives through the context pointer.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    // The last argument is the row stride in bytes: a width of 100 gives 400. On failure the
    // output is cleared, so callers never get part of a file.
    if (!stbi_write_png_to_func(append, &out, width, height, 4, topDown.data(),
                                width * static_cast<int>(sizeof(Color32)))) {
        out.clear();
    }
    return out;
}

}  // namespace engine
