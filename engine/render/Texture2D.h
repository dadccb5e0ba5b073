#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };

// A CPU image: RGBA8 texels, bottom row first, so GetPixel(0, 0) is the lower-left corner and
// texture coordinate (0, 0) samples it. Pixel edits show on screen after Apply().
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

    TextureDimension dimension() const override { return TextureDimension::Tex2D; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }

    // Coordinates outside the image wrap or clamp as the wrap mode says.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // u, v in texture coordinates, filtered between the four nearest texels.
    Color GetPixelBilinear(float u, float v) const;
    // Writes outside the image are ignored. RGB24 textures keep alpha at 1.
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    // A block of the wrong size is refused with one log line.
    void SetPixels(std::span<const Color> colors);
    std::span<const Color32> GetPixels32() const {
        PaintPending();
        return pixels_;
    }
    void SetPixels32(std::span<const Color32> colors);
    // Direct access for bulk work (painting, read-back); call Apply() afterwards.
    std::span<Color32> rawPixels() {
        PaintPending();
        return pixels_;
    }
    void Fill(const Color& color);
    // `paint` fills the pixels when something first reads or edits them, so a picture that is
    // never drawn (every icon of a headless run) never costs its painting. Replacing the whole
    // image (Fill, Reinitialize, LoadImage) drops a paint still pending.
    void PaintOnFirstUse(std::function<void(Texture2D&)> paint);

    // With `makeNoLongerReadable` the CPU copy goes once the GPU back-end has it, and at once
    // when there is none, as nothing would draw it: for pictures that are only drawn. Reads then
    // give transparent black and edits are ignored; a new size or image makes it readable again.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    bool isReadable() const { return readable_; }
    // New size; the pixels are cleared to transparent black. Refuses sizes outside 1..8192.
    bool Reinitialize(int width, int height);
    // GPU-side compression is the back-end's business; the CPU copy stays RGBA8.
    void Compress(bool highQuality) { (void)highQuality; }

    // Decodes a JPEG or PNG file's bytes; the texture takes the image's size. On failure the
    // texture becomes the placeholder checker, one line is logged and false is returned.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // Empty on failure (never for a valid texture).
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Copies a block of the active render texture (or of the last screen frame when none is
    // active) into this texture at (destX, destY); `source` has its origin at the lower left.
    // Headless runs without a renderer read back what the CPU rasterizer drew.
    void ReadPixels(const Rect& source, int destX, int destY);

    // Magenta and black checker: the "missing image" look.
    void MakePlaceholder();
    static constexpr int kPlaceholderSize = 64;

    // Set by the GPU back-end: gives it a texture to upload at once.
    using UploadHook = std::function<void(const Texture2D&)>;
    static void SetUploadHook(UploadHook hook) { uploadHook_ = std::move(hook); }

private:
    int WrapCoordinate(int v, int size) const;
    Color32 Normalised(Color32 c) const;
    // Const because reads paint too: the pixels are what the texture shows, painted or not.
    void PaintPending() const;

    int width_ = 0;
    int height_ = 0;
    static inline UploadHook uploadHook_;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool readable_ = true;
    std::vector<Color32> pixels_;
    mutable std::function<void(Texture2D&)> pendingPaint_;
};

}  // namespace engine
