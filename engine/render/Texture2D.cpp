/*
 * Holds an image's texels on the CPU and hands them to the GPU side through a version number. A
 * painter can be left pending; reads and partial edits run it first through PaintPending, while
 * whole-image replacements drop it. Pixel edits leave the version alone, so they need Apply(), but
 * a new size, a loaded image or the placeholder raises it at once. After Apply() has released the
 * CPU copy the texel vector is empty, and methods that index it check readable_ first.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= ImageCodec::kMaxDimension &&
           height <= ImageCodec::kMaxDimension;
}

std::string Describe(const Texture2D& texture) {
    return texture.name().empty() ? std::string("Texture2D") : "Texture2D '" + texture.name() + "'";
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format) {
    SetMipChain(mipChain);
    // A refused size falls back to 1x1, so the texture has a texel to read and WrapCoordinate has
    // no zero size to divide by.
    if (!Reinitialize(width, height)) Reinitialize(1, 1);
}

int Texture2D::WrapCoordinate(int v, int size) const {
    if (wrapMode() == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
    // The remainder keeps the sign of v in C++, so negatives are shifted up: with size 4, -1 gives
    // -1 and then 3.
    const int r = v % size;
    return r < 0 ? r + size : r;
}

// Holds the rule that an RGB24 texture is opaque. The setters, Fill, Reinitialize, LoadImage and
// ReadPixels pass their texels through it; rawPixels() gives access without it.
Color32 Texture2D::Normalised(Color32 c) const {
    if (format_ == TextureFormat::RGB24) c.a = 255;
    return c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // The texel vector is empty once the CPU copy is released, so indexing it would run out of
    // range.
    if (!readable_) return Color32(0, 0, 0, 0);
    PaintPending();
    const int wx = WrapCoordinate(x, width_);
    const int wy = WrapCoordinate(y, height_);
    return pixels_[static_cast<size_t>(wy) * width_ + wx];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Converting a value that is not finite to int is undefined, so texel (0, 0) stands in.
    if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
    // Texel centres lie at half coordinates, hence the 0.5. With width 4, u = 0.125 gives fx = 0,
    // exactly texel 0. At u = 0, fx is -0.5, x0 is -1 and tx is 0.5, and the wrap mode decides
    // whether texel -1 means 3 or 0.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    // floor, not a plain cast: a cast would round -0.5 up to 0 and make tx negative.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // A painter left pending would run at a later read and cover this edit.
    PaintPending();
    pixels_[static_cast<size_t>(y) * width_ + x] = Normalised(Color32::From(color));
}

std::vector<Color> Texture2D::GetPixels() const {
    PaintPending();
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& c : pixels_) out.push_back(c.ToColor());
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    PaintPending();
    // The span must match the image exactly; nothing is written otherwise.
    if (colors.size() != pixels_.size()) {
        Debug::LogError(Describe(*this) + ".SetPixels: " + std::to_string(colors.size()) +
                        " colours for " + std::to_string(pixels_.size()) + " pixels, ignored");
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(),
                   [this](const Color& c) { return Normalised(Color32::From(c)); });
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    PaintPending();
    if (colors.size() != pixels_.size()) {
        Debug::LogError(Describe(*this) + ".SetPixels32: " + std::to_string(colors.size()) +
                        " colours for " + std::to_string(pixels_.size()) + " pixels, ignored");
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(),
                   [this](Color32 c) { return Normalised(c); });
}

void Texture2D::Fill(const Color& color) {
    // Dropped unrun, since its result would be overwritten here, and left pending it would paint
    // over the fill later.
    pendingPaint_ = nullptr;
    std::fill(pixels_.begin(), pixels_.end(), Normalised(Color32::From(color)));
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;  // the GL side rebuilds mip maps on every upload of a mip-mapped texture
    if (!readable_) return;  // nothing new: the GPU copy stands
    // Raised before the upload hook runs, so the hook sees the new version. A pending paint stays
    // pending here until something reads the texels.
    BumpVersion();
    if (!makeNoLongerReadable) return;
    // Has to come before the texels are released: this is the last moment the hook can read them,
    // and reading them runs a pending paint.
    if (uploadHook_) uploadHook_(*this);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    // With no hook, or one that read nothing, the painting is skipped altogether.
    pendingPaint_ = nullptr;
    readable_ = false;
}

// Checks the size before touching anything, so a refused call keeps the old image. An RGB24
// texture is cleared to opaque black, as Normalised sets its alpha to 255.
bool Texture2D::Reinitialize(int width, int height) {
    if (!SizeAllowed(width, height)) {
        Debug::LogError(Describe(*this) + ": size " + std::to_string(width) + "x" +
                        std::to_string(height) + " refused");
        return false;
    }
    width_ = width;
    height_ = height;
    readable_ = true;
    pendingPaint_ = nullptr;
    pixels_.assign(static_cast<size_t>(width) * height, Normalised(Color32(0, 0, 0, 0)));
    BumpVersion();
    return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<DecodedImage> image = ImageCodec::Decode(bytes, error);
    if (!image) {
        Debug::LogError(Describe(*this) + ".LoadImage: " + error + " (" +
                        std::to_string(bytes.size()) + " bytes); showing the placeholder");
        // The previous image is lost on failure too: size and texels become those of the checker.
        MakePlaceholder();
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    readable_ = true;
    pendingPaint_ = nullptr;
    pixels_ = std::move(image->pixels);
    // The decoded image may carry alpha, which an RGB24 texture must not keep.
    for (Color32& c : pixels_) c = Normalised(c);
    BumpVersion();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    if (!readable_) return {};
    // Encoding reads pixels_ directly, so a pending picture has to be painted first.
    PaintPending();
    return ImageCodec::EncodeJpeg(pixels_, width_, height_, quality);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!readable_) return {};
    PaintPending();
    return ImageCodec::EncodePng(pixels_, width_, height_);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    const int x = Mathf::RoundToInt(source.x);
    const int y = Mathf::RoundToInt(source.y);
    const int w = Mathf::RoundToInt(source.width);
    const int h = Mathf::RoundToInt(source.height);
    if (!readable_ || w <= 0 || h <= 0) return;
    PaintPending();
    std::vector<Color32> block(static_cast<size_t>(w) * h);
    // Reads into a separate block, so a failed read leaves the texture's own texels as they were.
    if (!RenderTexture::ReadActive(x, y, w, h, block)) {
        Debug::LogError(Describe(*this) + ".ReadPixels: nothing to read from");
        return;
    }
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int tx = destX + col;
            const int ty = destY + row;
            // Clips texel by texel: with destX = -2 and a width of 4, source columns 0 and 1 are
            // dropped and columns 2 and 3 land at 0 and 1.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            pixels_[static_cast<size_t>(ty) * width_ + tx] =
                Normalised(block[static_cast<size_t>(row) * w + col]);
        }
    }
}

void Texture2D::MakePlaceholder() {
    constexpr int kCell = kPlaceholderSize / 8;
    pendingPaint_ = nullptr;
    width_ = height_ = kPlaceholderSize;
    readable_ = true;
    // resize is enough, since the loops below write every texel.
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Cells are 64 / 8 = 8 texels wide and alternate by the parity of column plus row: (0,
            // 0) is magenta, (8, 0) black and (8, 8) magenta again.
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            pixels_[static_cast<size_t>(y) * width_ + x] =
                magenta ? Color32(255, 0, 255, 255) : Color32(0, 0, 0, 255);
        }
    }
    BumpVersion();
}

// Set the size before calling it, because Reinitialize drops a pending paint. A second call
// replaces the first painter.
void Texture2D::PaintOnFirstUse(std::function<void(Texture2D&)> paint) {
    pendingPaint_ = std::move(paint);
}

// Runs a pending painter at most once. pendingPaint_ is mutable so that const reads can take it
// out, and the painter gets a non-const reference because it has to write.
void Texture2D::PaintPending() const {
    if (!pendingPaint_) return;
    // Taken out first: the painter reads and writes pixels through this same texture.
    const std::function<void(Texture2D&)> paint = std::exchange(pendingPaint_, nullptr);
    paint(const_cast<Texture2D&>(*this));
}

}  // namespace engine
