/*
 * Runs one pass of the immediate-mode GUI. BeginPass clears the old state and makes the context
 * active, the GUI functions then draw and record through it, and EndPass hands over the quads and
 * publishes the records. DrawStyle turns a style and its content into painter calls.
 */
#include "engine/ui/GuiContext.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"

namespace engine {

// Clears the pointer only if it is this context's own, so another active one is left alone.
GuiContext::~GuiContext() {
    if (active_ == this) active_ = nullptr;
}

void GuiContext::BeginPass() {
    GUI::ResetState();
    input_.BeginPass();
    painter_.Clear();
    controls_.clear();
    active_ = this;
}

void GuiContext::EndPass(UiDrawList& list) {
    if (active_ == this) active_ = nullptr;
    painter_.AppendTo(list);
    // The swap publishes this pass's records and leaves the older ones to be cleared, so both
    // vectors keep their storage for reuse.
    lastControls_.swap(controls_);
    controls_.clear();
}

void GuiContext::DrawStyle(const Affine2D& m, const Rect& rect, const GUIContent& content,
                           const GUIStyle& style, const GUISkin& skin, bool pressed, int depth,
                           const Color& backgroundTint, const Color& contentTint) {
    // A style without a pressed picture keeps its normal one rather than vanishing under the
    // finger.
    const GUIStyleState& state = pressed && style.active.background ? style.active : style.normal;
    if (state.background) {
        // The painter is given shared ownership because the draw call takes only a raw pointer,
        // and the game may change the style before the quads are drawn.
        painter_.Retain(state.background);
        painter_.DrawSliced(m, rect, state.background.get(), style.border, backgroundTint, depth);
    }
    Rect inner = style.padding.Remove(rect);
    // The offset moves the content area without shrinking it, so content can reach past the
    // padding.
    inner.x += style.contentOffset.x;
    inner.y += style.contentOffset.y;
    if (content.image)
        GUI::DrawImage(m, inner, content.image, ScaleMode::ScaleToFit, 0.0f, contentTint, depth);
    if (content.text.empty()) return;
    TextSettings s;
    const std::shared_ptr<Font> font = style.font  ? style.font
                                       : skin.font ? skin.font
                                                   : Font::Default();
    painter_.Retain(font);
    s.font = font.get();
    s.fontSize = style.fontSize > 0 ? style.fontSize : skin.defaultFontSize;
    s.fontStyle = style.fontStyle;
    s.alignment = style.alignment;
    s.richText = style.richText;
    s.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    // Passes the matrix scale on to the text, 2 for a GUI scaled twofold; a scale that is not
    // positive counts as 1.
    s.pixelsPerUnit = m.uniformScale() > 0.0f ? m.uniformScale() : 1.0f;
    painter_.DrawText(m, inner, content.text, s, state.textColor * contentTint, depth);
}

}  // namespace engine
