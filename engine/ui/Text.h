#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextOptions.h"

namespace engine {

class Font;

// A label on a canvas. Lays itself out again only when its text, settings, rectangle size or
// the canvas scale change; colour and alpha changes reuse the layout.
class Text : public Graphic {
public:
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The process's default font when none is set.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on) { richText_ = on; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    bool balancedWrap() const { return balancedWrap_; }
    void SetBalancedWrap(bool on) { balancedWrap_ = on; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // What the player reads: the text without markup when rich text is on.
    std::string visibleText() const;
    // The text's natural width and height on one line per line break, in canvas units.
    Vector2 preferredSize() const;
    // The layout for the widget's current rectangle (y down from its top-left corner).
    const TextLayout& layout();

    void Draw(UiPainter& painter, const Rect& rect) override;

private:
    TextSettings Settings(Vector2 extents, float pixelsPerUnit) const;
    const TextLayout& LayoutFor(Vector2 extents, float pixelsPerUnit);

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    bool balancedWrap_ = false;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
    float lineSpacing_ = 1.0f;

    TextLayout layout_;
    std::string laidOutText_;
    TextSettings laidOutSettings_;
    bool hasLayout_ = false;
};

}  // namespace engine
