#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextOptions.h"

namespace engine {

class Font;

struct TextSettings {
    Font* font = nullptr;  // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Wrapped lines share the words evenly instead of filling each line in turn: a text that
    // just fails to fit one line breaks in the middle, not before its last word.
    bool balanced = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;
    // Screen pixels per layout unit: glyphs are rasterised at fontSize × this, so a text on a
    // scaled canvas stays sharp while it is laid out in canvas units.
    float pixelsPerUnit = 1.0f;
    // The rectangle's width and height in layout units.
    Vector2 extents;
};

// One glyph quad in layout units, relative to the rectangle's TOP-LEFT corner with y growing
// downwards; corners top-left, top-right, bottom-right, bottom-left (italics shear them).
struct PlacedGlyph {
    std::array<Vector2, 4> corners{};
    int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;
    Color color;
    bool colorTag = false;  // coloured by markup, not by the settings' colour

    // For a layout made with a white colour: the glyph's colour for a text of colour `base`, so a
    // colour or fade change needs no new layout. Markup colours keep their hue and take the
    // base's alpha; the rest take the base colour.
    Color Recolored(const Color& base) const {
        return colorTag ? Color(color.r, color.g, color.b, color.a * base.a) : color * base;
    }
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    // Width of the longest line and height of all lines, in layout units: the text's natural size.
    Vector2 size;
    int lineCount = 0;
    // The atlas generation the glyph positions belong to.
    std::uint64_t atlasGeneration = 0;
};

// Lays out a (rich) text in a rectangle: line breaks at spaces and around Chinese characters,
// alignment per line, rich-text sizes and colours per glyph.
class TextGenerator {
public:
    static TextLayout Generate(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
