/*
 * Loads a font face, gives its metrics at a pixel size and rasterises glyphs into an atlas as they
 * are asked for. GetGlyph answers from glyphs_ when it can; otherwise Rasterise draws the glyph
 * and places it in the atlas. Each glyph carries the atlas generation it was made in, which tells
 * whether its texels are still there. A font without a face has no atlas and answers with fixed
 * proportions of the pixel size, so text can still be laid out.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

// The only compilation of stb_truetype in the program; static so it cannot clash with a copy
// elsewhere.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

struct Font::Face {
    // Holds pointers into the font file's bytes, so the mapping in data_ must live as long as the
    // face.
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

// Bit 0 is the bold flag, the size starts at bit 1 and the code point at bit 24. GetGlyph limits
// the size to 1000, which needs 10 bits, so the fields cannot overlap.
std::uint64_t GlyphKey(char32_t cp, int pixelSize, bool bold) {
    return (static_cast<std::uint64_t>(cp) << 24) | (static_cast<std::uint64_t>(pixelSize) << 1) |
           (bold ? 1u : 0u);
}

// Fallback metrics, in ems.
constexpr float kFallbackAscent = 0.8f;
// Negative, below the baseline, like the descent stb_truetype reports, so callers can treat both
// kinds of font alike.
constexpr float kFallbackDescent = -0.2f;
constexpr float kFallbackLineHeight = 1.2f;

// Widens every coverage row by `offset` texels: the thickened stroke of a faux bold.
std::vector<std::uint8_t> Embolden(const std::vector<std::uint8_t>& src, int w, int h, int offset) {
    const int ow = w + offset;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(ow) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < ow; ++x) {
            std::uint8_t v = 0;
            // Takes the largest value among the source texels 0 to `offset` places to the left.
            // With an offset of 1, the row 0 9 0 becomes 0 9 9 0.
            for (int k = 0; k <= offset; ++k) {
                const int sx = x - k;
                if (sx >= 0 && sx < w) v = std::max(v, src[static_cast<std::size_t>(y) * w + sx]);
            }
            out[static_cast<std::size_t>(y) * ow + x] = v;
        }
    }
    return out;
}

}  // namespace

Font::Font() {
    static std::uint64_t lastId = 0;
    id_ = ++lastId;
}
// Defined here because destroying the face needs the complete Face type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    // The search runs once, and its outcome is kept for the rest of the run, even when it is the
    // fallback.
    static std::shared_ptr<Font> font = [] {
        const std::string path = FontLocator::FindCjkFont();
        std::shared_ptr<Font> found = path.empty() ? nullptr : Load(path, 0);
        if (found) return found;
        Debug::LogWarning(std::string("Font: ") + std::string(FontLocator::kCjkFontFile) +
                          " not found; texts use fixed-width metrics and are not drawn");
        return CreateFallback();
    }();
    return font;
}

std::shared_ptr<Font> Font::CreateFallback() {
    std::shared_ptr<Font> font(new Font());
    font->name_ = "fallback";
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = path;
    // A CJK face is megabytes, of which a game's texts read a few glyphs: mapped, not read in.
    font->data_ = MappedFile::Open(path);
    const unsigned char* data = font->data_.bytes().data();
    // An empty mapping takes the failure path below without stb_truetype reading from it.
    const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, faceIndex);
    auto face = std::make_unique<Face>();
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        Debug::LogError("Font: cannot load face " + std::to_string(faceIndex) + " of '" + path +
                        "'");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    font->face_ = std::move(face);
    font->atlas_ = std::make_unique<GlyphAtlas>();
    return font;
}

float Font::ascent(int pixelSize) const {
    if (!face_) return kFallbackAscent * pixelSize;
    // The scale maps one em to pixelSize pixels: an ascent of 880 in a 1000-unit em at 50 pixels
    // gives 44.
    return face_->ascent * stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

float Font::descent(int pixelSize) const {
    if (!face_) return kFallbackDescent * pixelSize;
    return face_->descent * stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

float Font::lineHeight(int pixelSize) const {
    if (!face_) return kFallbackLineHeight * pixelSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
    // The descent is negative, so subtracting it adds the depth below the baseline.
    return (face_->ascent - face_->descent + face_->lineGap) * scale;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!face_) return 0.0f;
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
    return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           scale;
}

int Font::BoldOffset(int pixelSize) {
    // A 24th of the size, rounded, but at least one texel: 20 pixels give 1, 36 give 2 and 60 give
    // 3.
    return std::max(1, (pixelSize + 12) / 24);
}

Texture2D* Font::atlasTexture() const {
    return atlas_ ? atlas_->texture() : nullptr;
}

std::uint64_t Font::atlasGeneration() const {
    return atlas_ ? atlas_->generation() : 0;
}

// The returned reference points into glyphs_, which a later call may clear or overwrite, so use or
// copy it before asking for another glyph.
const Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const std::uint64_t key = GlyphKey(codePoint, pixelSize, bold);
    auto it = glyphs_.find(key);
    // A glyph from an earlier atlas generation is rasterised again, since its place in the atlas
    // may now hold something else.
    if (it != glyphs_.end() && it->second.generation == atlasGeneration()) return it->second;
    if (!face_) return glyphs_[key] = FallbackGlyph(codePoint, pixelSize, bold);
    Glyph glyph = Rasterise(codePoint, pixelSize, bold);
    if (glyph.generation != atlasGeneration()) {
        // The atlas started over while making room: every other cached glyph is void now.
        glyphs_.clear();
    }
    return glyphs_[key] = glyph;
}

Glyph Font::FallbackGlyph(char32_t codePoint, int pixelSize, bool bold) const {
    Glyph g;
    // A wide character takes a full em and others half: 20 and 10 pixels at size 20, plus 1 when
    // bold.
    g.advance =
        (Utf8::IsWide(codePoint) ? 1.0f : 0.5f) * pixelSize + (bold ? BoldOffset(pixelSize) : 0);
    return g;
}

Glyph Font::Rasterise(char32_t codePoint, int pixelSize, bool bold) {
    const stbtt_fontinfo& info = face_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int boldPx = bold ? BoldOffset(pixelSize) : 0;
    Glyph g;
    // The advance grows with the thickened stroke, so bold letters keep their spacing.
    g.advance = advance * scale + boldPx;
    g.generation = atlas_->generation();
    int w = x1 - x0, h = y1 - y0;
    // Glyphs without ink, such as a space, keep their advance but take no atlas room.
    if (w <= 0 || h <= 0) return g;
    std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, index);
    if (boldPx > 0) {
        bitmap = Embolden(bitmap, w, h, boldPx);
        w += boldPx;
    }
    int ax = 0, ay = 0;
    if (!atlas_->Allocate(w, h, ax, ay)) {
        // A full atlas is emptied and the glyph tried once more.
        atlas_->Reset();
        if (!atlas_->Allocate(w, h, ax, ay)) return g;  // a glyph larger than the whole atlas
    }
    atlas_->Blit(ax, ay, w, h, bitmap.data(), w);
    // Read again, because a Reset above changes the generation this glyph belongs to.
    g.generation = atlas_->generation();
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    // Uses w, not x1, so the quad includes the columns Embolden added.
    g.x1 = static_cast<float>(x0 + w);
    g.y1 = static_cast<float>(y1);
    g.atlasX = ax, g.atlasY = ay, g.atlasW = w, g.atlasH = h;
    return g;
}

}  // namespace engine
