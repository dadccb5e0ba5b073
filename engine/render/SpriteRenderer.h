#pragma once

#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's x-y plane, facing -z, tinted by `color`, with
// "Sprites/Default" unless given another material. Sprites are transparent; they draw after the
// opaque geometry, by sorting order, then farthest first.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The quad's corners in world space (lower left, upper left, upper right, lower right) and
    // their texture coordinates; all zero without a sprite.
    std::array<Vector3, 4> WorldCorners() const;
    std::array<Vector2, 4> CornerUVs() const;
    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
