#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A picture cut from a texture: a texel rectangle (origin at the lower left, as the texture's
// rows), a normalised pivot, and how many texels make one world unit when a SpriteRenderer
// draws it. The same sprite serves UI images and sprite renderers (a decal is both a button
// picture and the brush cursor).
class Sprite {
public:
    // Null, with a log line, for a null texture. A rectangle reaching outside the texture is
    // clamped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          float pixelsPerUnit = 100.0f);

    Texture2D* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rectangle in normalised texture coordinates.
    Rect uv() const;
    // Size in world units.
    Vector2 worldSize() const {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
