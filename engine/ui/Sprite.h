#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture2D;

// A picture cut from a texture: a texel rectangle (origin at the lower left, as the texture's
// rows) and a normalised pivot.
class Sprite {
public:
    // Null, with a log line, for a null texture. A rectangle reaching outside the texture is
    // clamped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f});
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    Texture2D* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    // The rectangle in normalised texture coordinates.
    Rect uv() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
};

}  // namespace engine
