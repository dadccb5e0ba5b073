/*
 * Turns a string into positioned glyph quads in layout units. CollectItems parses the markup and
 * rasterises one item per character, BalancedLines groups the items into index ranges,
 * MeasureLines sizes those ranges and PlaceLine emits the quads. Glyph metrics arrive in screen
 * pixels and are divided by pixelsPerUnit, so breaking and alignment work in layout units.
 * Rasterising can restart the font's atlas, which is why the generation is checked around
 * collection and stored with the result.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Share of a glyph's height by which italics lean right.
constexpr float kItalicShear = 0.2f;

// One character with its measurements. The glyph's own metrics stay in pixels; a hard break
// carries no glyph and no advance.
struct Item {
    char32_t cp = 0;
    Glyph glyph;
    Color color;
    int pixelSize = 0;
    float kern = 0.0f;     // units, before the glyph
    float advance = 0.0f;  // units
    bool italic = false;
    bool colorTag = false;
    bool hardBreak = false;
};

// A half-open range of items, end excluded. The hard break that ends a line belongs to no line.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.0f, ascent = 0.0f, height = 0.0f;
};

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// Punctuation that ends a phrase never starts a line: the line breaks before the word it ends.
bool ClosesPhrase(char32_t cp) {
    static constexpr std::u32string_view closing = U"!),.:;?]}\u3001\u3002\u3009\u300B\u300D"
                                                   U"\u300F\u3011\uFF01\uFF09\uFF0C\uFF0E\uFF1A"
                                                   U"\uFF1B\uFF1F\u2026";
    return closing.find(cp) != std::u32string_view::npos;
}

// A line may break after a blank and on either side of a Chinese character.
bool CanBreakBefore(const std::vector<Item>& items, std::size_t i) {
    // Needs i of at least 1; BreakLines ensures it by asking only for items after the line's
    // start.
    const char32_t cp = items[i].cp, before = items[i - 1].cp;
    if (ClosesPhrase(cp)) return false;
    return Utf8::IsWide(cp) || IsSpace(before) || Utf8::IsWide(before);
}

TextStyle BaseStyle(const TextSettings& s) {
    TextStyle style;
    style.color = s.color;
    style.size = s.fontSize;
    style.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    style.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    return style;
}

// Rounds to whole pixels, at least 1: size 15 at scale 1.5 is 22.5 and becomes 23.
int PixelSize(int size, float ppu) {
    return std::max(1, static_cast<int>(std::lround(size * ppu)));
}

std::vector<Item> CollectItems(std::string_view text, const TextSettings& s, Font& font) {
    std::vector<Item> items;
    const float ppu = s.pixelsPerUnit;
    for (const TextRun& run : RichText::Parse(text, BaseStyle(s), s.richText)) {
        const int px = PixelSize(run.style.size, ppu);
        for (char32_t cp : run.text) {
            // Dropping carriage returns makes a CR LF pair count as one line break.
            if (cp == U'\r') continue;
            Item item;
            item.cp = cp;
            item.pixelSize = px;
            item.color = run.style.color;
            item.italic = run.style.italic;
            item.colorTag = run.style.colorTag;
            if (cp == U'\n') {
                item.hardBreak = true;
            } else {
                // A tab borrows the space glyph, but its item keeps the tab character, so it still
                // counts as a blank when breaking lines.
                item.glyph = font.GetGlyph(cp == U'\t' ? U' ' : cp, px, run.style.bold);
                item.advance = item.glyph.advance / ppu;
                // Kerning applies only between neighbours of one pixel size on the same side of a
                // hard break; it carries across markup runs.
                if (!items.empty() && items.back().pixelSize == px && !items.back().hardBreak)
                    item.kern = font.Kerning(items.back().cp, cp, px) / ppu;
            }
            items.push_back(item);
        }
    }
    return items;
}

float Width(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(items[end - 1].cp)) --end;  // trailing blanks do not count
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) w += items[i].kern + items[i].advance;
    return w;
}

// Greedy breaking: each line takes items until the next would overflow, then ends at the last
// break opportunity.
std::vector<Line> BreakLines(const std::vector<Item>& items, const TextSettings& s) {
    std::vector<Line> lines;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::size_t start = 0, lastBreak = 0;
    float w = 0.0f;
    auto push = [&](std::size_t end, std::size_t next) {
        lines.push_back({start, end});
        start = lastBreak = next;
        w = Width(items, start, start);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.hardBreak) {
            push(i, i + 1);
            continue;
        }
        // Recorded before the width test, so a line can break right before the item that
        // overflows.
        if (i > start && CanBreakBefore(items, i)) lastBreak = i;
        const float step = item.kern + item.advance;
        // Blanks never wrap but hang past the edge, and the first item of a line is always
        // accepted, so even a width of zero makes progress. The small tolerance absorbs float
        // rounding.
        if (wrap && i > start && !IsSpace(item.cp) && w + step > s.extents.x + 1e-3f) {
            // Without an opportunity on this line the word is split at i. Otherwise the items
            // since the break move down and are measured again: with width 100 and items of 10, a
            // break at item 5 found at item 10 restarts w at 50.
            push(lastBreak > start ? lastBreak : i, lastBreak > start ? lastBreak : i);
            for (std::size_t k = start; k < i; ++k) w += items[k].kern + items[k].advance;
        }
        w += step;
    }
    // Runs even with nothing left, so an empty text has one empty line, as does a text ending in a
    // line break.
    lines.push_back({start, items.size()});
    return lines;
}

// The narrowest wrapping width that still gives as many lines as the full width does.
std::vector<Line> BalancedLines(const std::vector<Item>& items, const TextSettings& s) {
    std::vector<Line> lines = BreakLines(items, s);
    if (!s.balanced || s.horizontalOverflow != HorizontalWrapMode::Wrap || lines.size() < 2)
        return lines;
    TextSettings narrow = s;
    // Bisection: fits always gives the original line count, tooNarrow does not. Twelve halvings
    // narrow a 400-unit span to about 0.1.
    float fits = s.extents.x, tooNarrow = 0.0f;
    for (int step = 0; step < 12; ++step) {
        narrow.extents.x = 0.5f * (fits + tooNarrow);
        (BreakLines(items, narrow).size() == lines.size() ? fits : tooNarrow) = narrow.extents.x;
    }
    // The last width tried may have been too narrow, so the final pass uses the last one that
    // fitted.
    narrow.extents.x = fits;
    return BreakLines(items, narrow);
}

void MeasureLines(std::vector<Line>& lines, const std::vector<Item>& items, const TextSettings& s,
                  Font& font) {
    const float ppu = s.pixelsPerUnit;
    const int basePx = PixelSize(s.fontSize, ppu);
    for (Line& line : lines) {
        // An empty line has no items to measure and takes the base size, so blank lines keep their
        // height. Otherwise the largest size on the line decides.
        int px = line.begin == line.end ? basePx : 0;
        for (std::size_t i = line.begin; i < line.end; ++i) px = std::max(px, items[i].pixelSize);
        line.width = Width(items, line.begin, line.end);
        line.ascent = font.ascent(px) / ppu;
        line.height = font.lineHeight(px) / ppu * s.lineSpacing;
    }
}

void PlaceLine(const Line& line, float top, const std::vector<Item>& items, const TextSettings& s,
               TextLayout& out) {
    const float ppu = s.pixelsPerUnit;
    const float baseline = top + line.ascent;
    // For a width of 200, a centred line of 80 starts at 60. A line wider than the rectangle gets
    // a negative start when centred or right-aligned and sticks out on the left.
    float pen = (s.extents.x - line.width) * HorizontalFactor(s.alignment);
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& item = items[i];
        pen += item.kern;
        const Glyph& g = item.glyph;
        if (g.atlasW > 0 && g.atlasH > 0) {
            PlacedGlyph placed;
            const float x0 = pen + g.x0 / ppu, x1 = pen + g.x1 / ppu;
            const float y0 = baseline + g.y0 / ppu, y1 = baseline + g.y1 / ppu;
            // The shear grows with the distance above the baseline: an edge 10 units above moves 2
            // right, and one below it moves left.
            const float lean0 = item.italic ? (baseline - y0) * kItalicShear : 0.0f;
            const float lean1 = item.italic ? (baseline - y1) * kItalicShear : 0.0f;
            placed.corners = {Vector2{x0 + lean0, y0}, Vector2{x1 + lean0, y0},
                              Vector2{x1 + lean1, y1}, Vector2{x0 + lean1, y1}};
            placed.atlasX = g.atlasX, placed.atlasY = g.atlasY;
            placed.atlasW = g.atlasW, placed.atlasH = g.atlasH;
            placed.color = item.color;
            placed.colorTag = item.colorTag;
            out.glyphs.push_back(placed);
        }
        pen += item.advance;
    }
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(s.pixelsPerUnit > 0.0f)) s.pixelsPerUnit = 1.0f;
    s.fontSize = std::max(1, s.fontSize);
    // Holds the default font for the whole call; a font passed in the settings is not owned here
    // and must outlive it.
    const std::shared_ptr<Font> fallback = s.font ? nullptr : Font::Default();
    Font& font = s.font ? *s.font : *fallback;

    const std::uint64_t generation = font.atlasGeneration();
    std::vector<Item> items = CollectItems(text, s, font);
    // The atlas started over while this text filled it: the glyphs placed before that point
    // are gone, so rasterise the whole text once more into the fresh atlas.
    if (font.atlasGeneration() != generation) items = CollectItems(text, s, font);
    std::vector<Line> lines = BalancedLines(items, s);
    MeasureLines(lines, items, s, font);
    // Only whole lines stay: in a height of 50 with lines of 20, two fit. Cutting before the size
    // is summed makes the vertical alignment apply to the lines that remain.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0.0f;
        std::size_t fit = 0;
        while (fit < lines.size() && h + lines[fit].height <= s.extents.y + 1e-3f)
            h += lines[fit++].height;
        lines.resize(fit);
    }

    TextLayout out;
    out.lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines) {
        out.size.x = std::max(out.size.x, line.width);
        out.size.y += line.height;
    }
    float top = (s.extents.y - out.size.y) * VerticalFactor(s.alignment);
    for (const Line& line : lines) {
        PlaceLine(line, top, items, s, out);
        top += line.height;
    }
    // Read last, so it names the atlas of the final pass; Text compares it to decide whether its
    // layout still holds.
    out.atlasGeneration = font.atlasGeneration();
    return out;
}

}  // namespace engine
