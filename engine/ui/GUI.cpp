/*
 * Draws immediate-mode controls and images into the active GuiContext as they are called. The
 * overloads that take no style or a style name pick one from the current skin and end in the
 * overload that takes a GUIStyle, which goes through Control to draw and record. Pictures go to
 * the painter instead, with DrawImage working out the fit. The static state is read during each
 * call, so a change to the matrix, a colour or the depth affects only the calls after it. Without
 * an active context nothing is drawn or recorded.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/GuiContext.h"

namespace engine {

namespace {

using Kind = GuiControlRecord::Kind;

// The axis-aligned box around the mapped rectangle. All four corners are needed because a rotation
// can make any of them the extreme one: a 10 x 20 rectangle at the origin, turned by 90 degrees
// clockwise about it, gives x -20, y 0, width 20, height 10.
Rect BoundsOnScreen(const Affine2D& m, const Rect& r) {
    const Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}),
                          m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMin(), r.yMax()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Halves only the alpha, so a disabled control keeps its hue: alpha 0.8 becomes 0.4.
Color Faded(Color c) {
    if (!GUI::enabled) c.a *= 0.5f;
    return c;
}

}  // namespace

GUISkin& GUI::currentSkin() {
    return skin ? *skin : GUISkin::Default();
}

// GuiContext::BeginPass calls this, so nothing set in one pass leaks into the next.
void GUI::ResetState() {
    skin = nullptr;
    matrix = Matrix4x4::identity();
    color = backgroundColor = contentColor = Color::white();
    depth = 0;
    enabled = true;
}

// Keeps the x and y columns and the translation in column 3; whatever the matrix does with z is
// dropped.
Affine2D GUI::toScreen() {
    return {matrix.at(0, 0), matrix.at(1, 0), matrix.at(0, 1),
            matrix.at(1, 1), matrix.at(0, 3), matrix.at(1, 3)};
}

// Precondition: a context is active. The pointer is not tested here, so each caller checks it
// first. The record holds both the rectangle as given and its bounds on screen, which are larger
// than the control itself when the matrix rotates it by an odd angle.
void GUI::Control(int kind, const Rect& rect, const GUIContent& content, const GUIStyle& style,
                  bool pressed, bool clicked) {
    GuiContext* ctx = GuiContext::active();
    const Affine2D m = toScreen();
    ctx->DrawStyle(m, rect, content, style, currentSkin(), pressed, depth,
                   Faded(color * backgroundColor), Faded(color * contentColor));
    GuiControlRecord record;
    record.kind = static_cast<Kind>(kind);
    record.rect = rect;
    record.screenRect = BoundsOnScreen(m, rect);
    record.text = content.text;
    record.style = style.name;
    record.texture = content.image;
    record.depth = depth;
    record.clicked = clicked;
    ctx->Record(std::move(record));
}

bool GUI::Button(const Rect& rect, const GUIContent& content) {
    return Button(rect, content, currentSkin().button);
}

bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    GuiContext* ctx = GuiContext::active();
    if (!ctx) return false;
    const Affine2D m = toScreen();
    // The enabled test comes first, so a disabled button never asks for the click and does not
    // consume it. The input gets the same matrix as the drawing, which keeps the touch area on the
    // picture when it is rotated or scaled.
    const bool clicked = enabled && ctx->input().ConsumeClick(m, rect);
    const bool pressed = enabled && ctx->input().IsHeld(m, rect);
    Control(static_cast<int>(Kind::Button), rect, content, style, pressed, clicked);
    return clicked;
}

bool GUI::Button(const Rect& rect, const GUIContent& content, std::string_view styleName) {
    return Button(rect, content, currentSkin().GetStyle(styleName));
}

void GUI::Label(const Rect& rect, const GUIContent& content) {
    Label(rect, content, currentSkin().label);
}

void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (GuiContext::active())
        Control(static_cast<int>(Kind::Label), rect, content, style, false, false);
}

void GUI::Label(const Rect& rect, const GUIContent& content, std::string_view styleName) {
    Label(rect, content, currentSkin().GetStyle(styleName));
}

void GUI::Box(const Rect& rect, const GUIContent& content) {
    Box(rect, content, currentSkin().box);
}

void GUI::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (GuiContext::active())
        Control(static_cast<int>(Kind::Box), rect, content, style, false, false);
}

void GUI::Box(const Rect& rect, const GUIContent& content, std::string_view styleName) {
    Box(rect, content, currentSkin().GetStyle(styleName));
}

void GUI::DrawImage(const Affine2D& m, const Rect& rect, const Texture2D* texture, ScaleMode mode,
                    float imageAspect, const Color& tint, int drawDepth) {
    GuiContext* ctx = GuiContext::active();
    // An empty rectangle must leave here, since its sides are divisors below.
    if (!ctx || !texture || rect.height <= 0.0f || rect.width <= 0.0f) return;
    const float aspect =
        imageAspect > 0.0f ? imageAspect : static_cast<float>(texture->width()) / texture->height();
    const float rectAspect = rect.width / rect.height;
    Rect drawn = rect;
    Rect uv{0, 0, 1, 1};
    // Fitting shrinks the drawn rectangle and centres it. A square picture in a 200 x 100
    // rectangle has aspect 1 against 2, so it is drawn 100 wide and moved right by 50.
    if (mode == ScaleMode::ScaleToFit) {
        if (rectAspect > aspect) {
            drawn.width = rect.height * aspect;
            drawn.x += (rect.width - drawn.width) * 0.5f;
        } else {
            drawn.height = rect.width / aspect;
            drawn.y += (rect.height - drawn.height) * 0.5f;
        }
    } else if (mode == ScaleMode::ScaleAndCrop) {
        // Cropping keeps the rectangle and narrows the texture coordinates instead. The same
        // square picture in 200 x 100 gets a uv height of 0.5 starting at 0.25, so its middle half
        // fills the rectangle.
        if (rectAspect > aspect) {
            uv.height = aspect / rectAspect;
            uv.y = (1.0f - uv.height) * 0.5f;
        } else {
            uv.width = rectAspect / aspect;
            uv.x = (1.0f - uv.width) * 0.5f;
        }
    }
    ctx->painter().DrawTexture(m, drawn, texture, uv, tint, drawDepth);
}

void GUI::DrawTexture(const Rect& rect, const Texture2D* texture, ScaleMode scaleMode, bool,
                      float imageAspect) {
    GuiContext* ctx = GuiContext::active();
    if (!ctx) return;
    if (!texture) {
        Debug::LogWarning("GUI.DrawTexture: no texture");
        return;
    }
    const Affine2D m = toScreen();
    // Only the general colour tints a picture here; contentColor plays no part. The record below
    // keeps the full rectangle, even when ScaleToFit draws a smaller one.
    DrawImage(m, rect, texture, scaleMode, imageAspect, Faded(color), depth);
    GuiControlRecord record;
    record.kind = Kind::Texture;
    record.rect = rect;
    record.screenRect = BoundsOnScreen(m, rect);
    record.texture = texture;
    record.depth = depth;
    ctx->Record(std::move(record));
}

// The caller picks the part of the texture, so no scale mode applies, and no control record is
// made.
void GUI::DrawTextureWithTexCoords(const Rect& rect, const Texture2D* texture,
                                   const Rect& texCoords, bool) {
    GuiContext* ctx = GuiContext::active();
    if (!ctx) return;
    if (!texture) {
        Debug::LogWarning("GUI.DrawTextureWithTexCoords: no texture");
        return;
    }
    ctx->painter().DrawTexture(toScreen(), rect, texture, texCoords, Faded(color), depth);
}

}  // namespace engine
