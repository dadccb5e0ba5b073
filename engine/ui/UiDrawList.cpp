/*
 * Collects the frame's quads in painter's order and bakes placement into them: corners, rotation
 * and clip are final once a quad is in the list. Quads whose uvs are still in texels are also
 * noted by index, and ResolveTexelUvs divides them by the texture size in one pass once the
 * textures have stopped growing.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {

void UiDrawList::AddRect(const Rect& rect, const Rect& uv, const Texture2D* texture,
                         const Color& color, float rotationDeg, Vector2 pivot, const Rect* clip) {
    UiQuad quad;
    quad.positions = {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()},
                      Vector2{rect.xMax(), rect.yMax()}, Vector2{rect.xMin(), rect.yMax()}};
    // Screen y grows downwards while v grows upwards: the top edge samples the top of the picture.
    quad.uvs = {Vector2{uv.xMin(), uv.yMax()}, Vector2{uv.xMax(), uv.yMax()},
                Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMin(), uv.yMin()}};
    // With y downwards a positive angle turns clockwise: at 90 degrees an offset of (10, 0) from
    // the pivot becomes (0, 10), below it. The uvs stay with their corners, so the picture turns
    // too.
    if (rotationDeg != 0.0f) {
        const float rad = rotationDeg * Mathf::Deg2Rad;
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        for (Vector2& p : quad.positions) {
            const Vector2 d = p - pivot;
            p = pivot + Vector2{c * d.x - s * d.y, s * d.x + c * d.y};
        }
    }
    quad.texture = texture;
    quad.color = color;
    // The clip is copied, so the caller's rectangle may go away; it is not rotated with the quad.
    if (clip) {
        quad.clip = *clip;
        quad.clipped = true;
    }
    quads_.push_back(quad);
}

void UiDrawList::AddWithTexelUvs(const UiQuad& quad) {
    // The size before the push is the new quad's index. An index stays right when the vector
    // reallocates, where a pointer would not.
    texelUvQuads_.push_back(quads_.size());
    quads_.push_back(quad);
}

void UiDrawList::ResolveTexelUvs() {
    for (std::size_t index : texelUvQuads_) {
        UiQuad& quad = quads_[index];
        if (!quad.texture) continue;
        const float w = static_cast<float>(quad.texture->width());
        const float h = static_cast<float>(quad.texture->height());
        // Texel 128 of a 512-wide texture becomes 0.25.
        for (Vector2& uv : quad.uvs) uv = {uv.x / w, uv.y / h};
    }
    // Emptying the list keeps a second call from dividing the same uvs again.
    texelUvQuads_.clear();
}

}  // namespace engine
