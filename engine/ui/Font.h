#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/MappedFile.h"
#include "engine/math/Rect.h"

namespace engine {

class GlyphAtlas;
class Texture2D;

// One glyph at one pixel size. Boxes are in pixels relative to the pen on the baseline, y
// growing downwards (so a letter's top has a negative y).
struct Glyph {
    float advance = 0.0f;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Texel block in the atlas (lower-left corner); w or h 0 for blanks such as a space.
    int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;
    std::uint64_t generation = 0;
};

// A TrueType face with its glyph atlas, rasterised on demand per pixel size. Without a usable
// font file it falls back to fixed advances (half an em, a full em for Chinese) and draws
// nothing, so layouts, rectangles and tests behave the same with or without the font installed.
class Font {
public:
    // The process's font: the system CJK face (face 0), or the fallback with one log line.
    static std::shared_ptr<Font> Default();
    // Null with one log line when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    static std::shared_ptr<Font> CreateFallback();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool hasOutlines() const { return face_ != nullptr; }
    // Unique for the process, unlike an address that a later font may reuse.
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    // Vertical metrics in pixels at `pixelSize` (the em size). Descent is negative.
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;
    float lineHeight(int pixelSize) const;
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    // Faux bold: glyphs are thickened by this many pixels and advance as much further.
    static int BoldOffset(int pixelSize);

    // Rasterises into the atlas the first time a glyph is asked for at a size and weight.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, bool bold);
    // Null for the fallback font.
    Texture2D* atlasTexture() const;
    std::uint64_t atlasGeneration() const;

private:
    struct Face;
    Font();
    Glyph Rasterise(char32_t codePoint, int pixelSize, bool bold);
    Glyph FallbackGlyph(char32_t codePoint, int pixelSize, bool bold) const;

    std::uint64_t id_;
    std::string name_;
    MappedFile data_;  // stbtt_fontinfo points into it
    std::unique_ptr<Face> face_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine
