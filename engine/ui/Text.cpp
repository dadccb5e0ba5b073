/*
 * Keeps one cached glyph layout per label and turns it into textured quads when drawn. Both
 * layout() and Draw go through LayoutFor, which compares the text, the settings and the font's
 * atlas generation with those of the cached layout and calls TextGenerator only on a difference.
 * Colour stays out of that comparison and is applied per glyph while drawing. Fonts being replaced
 * or dropped are handed to UiModule for the rest of the frame.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// Leaves out the colour, which Settings never sets; a new field that affects layout must be
// compared here, or changing it would keep a stale layout.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle &&
           a.alignment == b.alignment && a.richText == b.richText &&
           a.horizontalOverflow == b.horizontalOverflow && a.balanced == b.balanced &&
           a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing &&
           a.pixelsPerUnit == b.pixelsPerUnit && a.extents == b.extents;
}

float CanvasScale(const Graphic& g) {
    const Canvas* c = g.canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

}  // namespace

// The renderer may still draw this frame's glyphs from the old font's atlas.
Text::~Text() {
    UiModule::RetainForThisFrame(std::move(font_));
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font_ != font) UiModule::RetainForThisFrame(std::move(font_));
    font_ = std::move(font);
}

std::shared_ptr<Font> Text::font() const {
    return font_ ? font_ : Font::Default();
}

std::string Text::visibleText() const {
    return richText_ ? RichText::StripTags(text_) : text_;
}

TextSettings Text::Settings(Vector2 extents, float pixelsPerUnit) const {
    TextSettings s;
    s.font = font().get();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.alignment = alignment_;
    s.richText = richText_;
    s.horizontalOverflow = horizontalOverflow_;
    s.balanced = balancedWrap_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.pixelsPerUnit = pixelsPerUnit;
    s.extents = extents;
    return s;  // colour white: Draw recolours glyphs, so fades need no new layout
}

// The returned reference is to the single cached layout, so a later call with another size or
// scale overwrites what it shows.
const TextLayout& Text::LayoutFor(Vector2 extents, float pixelsPerUnit) {
    const TextSettings s = Settings(extents, pixelsPerUnit);
    // The atlas generation matters even for unchanged text: once the atlas starts over, the stored
    // glyph positions point at other contents.
    const bool fresh = hasLayout_ && laidOutText_ == text_ && SameSettings(laidOutSettings_, s) &&
                       layout_.atlasGeneration == s.font->atlasGeneration();
    if (!fresh) {
        layout_ = TextGenerator::Generate(text_, s);
        laidOutText_ = text_;
        laidOutSettings_ = s;
        hasLayout_ = true;
    }
    return layout_;
}

const TextLayout& Text::layout() {
    return LayoutFor(rectTransform()->rect().size(), CanvasScale(*this));
}

Vector2 Text::preferredSize() const {
    // Zero extents do no harm because neither overflow mode limits the lines; the size comes from
    // the lines alone. This runs a full layout on each call and leaves the cache as it was.
    TextSettings s = Settings({}, CanvasScale(*this));
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return TextGenerator::Generate(text_, s).size;
}

void Text::Draw(UiPainter& painter, const Rect& rect) {
    // Must come before the atlas is fetched, since laying out can rasterise new glyphs and also
    // fills laidOutSettings_.
    const TextLayout& laid = LayoutFor(rect.size(), painter.pixelsPerUnit());
    const Texture2D* atlas = laidOutSettings_.font->atlasTexture();
    if (!atlas) return;
    const Color base = drawColor();
    for (const PlacedGlyph& g : laid.glyphs) {
        std::array<Vector2, 4> local;
        for (int i = 0; i < 4; ++i)
            local[i] = {rect.x + g.corners[i].x, rect.yMax() - g.corners[i].y};
        // Layout y grows down while the rectangle's y grows up, hence the flip from yMax above:
        // with yMax 50, a corner at y 12 lands at 38. The top corners take y1, the higher atlas
        // row.
        const float x0 = static_cast<float>(g.atlasX), y0 = static_cast<float>(g.atlasY);
        const float x1 = x0 + g.atlasW, y1 = y0 + g.atlasH;
        painter.AddQuad(local, {Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}, Vector2{x0, y0}},
                        atlas, g.Recolored(base), true);
    }
}

}  // namespace engine
