#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A picture cut from a texture: a pixel rectangle (origin lower left), a pivot in 0..1 of that
// rectangle, and how many texture pixels make one world unit when drawn by a SpriteRenderer.
class Sprite {
public:
    // A rectangle outside the texture is clipped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rectangle in texture coordinates (0..1).
    Rect uvRect() const;
    // Size in world units.
    Vector2 worldSize() const {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }

private:
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot, float ppu)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(ppu) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
