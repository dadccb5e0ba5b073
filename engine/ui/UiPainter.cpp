/*
 * Turns a widget's local corners into screen quads: the current transform places them, y is
 * flipped to the list's top-left origin, and the current alpha and clip are stamped on. The
 * setters' state applies to every later quad until it is set again.
 */
#include "engine/ui/UiPainter.h"

namespace engine {

void UiPainter::SetClip(const Rect* clip) {
    // A null clip only lowers the flag; the old rectangle stays in clip_ but is ignored.
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void UiPainter::AddQuad(const std::array<Vector2, 4>& local, const std::array<Vector2, 4>& uvs,
                        const Texture2D* texture, const Color& color, bool texelUvs) {
    // A quad that would be fully transparent never enters the list.
    if (color.a * alpha_ <= 0.0f) return;
    UiQuad quad;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toScreen_.Apply(local[i]);
        // On a screen 720 high, y 700 from the bottom becomes 20 from the top.
        quad.positions[i] = {p.x, screenHeight_ - p.y};
    }
    quad.uvs = uvs;
    quad.texture = texture;
    quad.color = color;
    quad.color.a *= alpha_;
    quad.clip = clip_;
    quad.clipped = clipped_;
    if (texelUvs)
        list_.AddWithTexelUvs(quad);
    else
        list_.Add(quad);
}

void UiPainter::AddRect(const Rect& r, const Rect& uv, const Texture2D* texture,
                        const Color& color) {
    // Corners run bottom-left, top-left, top-right, bottom-right, and the uvs follow the same
    // order. Local y and v both grow upwards here, so nothing is swapped as it is in
    // UiDrawList::AddRect.
    AddQuad({Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
             Vector2{r.xMax(), r.yMin()}},
            {Vector2{uv.xMin(), uv.yMin()}, Vector2{uv.xMin(), uv.yMax()},
             Vector2{uv.xMax(), uv.yMax()}, Vector2{uv.xMax(), uv.yMin()}},
            texture, color);
}

}  // namespace engine
