#pragma once

#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's x-y plane, facing -z, tinted by `color`, with
// "Sprites/Default" unless given another material. Sprites are transparent; they draw after the
// opaque geometry, by sorting order, then farthest first. The sprite is the same object UI
// images show (a decal is both a button picture and the brush cursor); how many of its texels
// make one world unit is the renderer's setting.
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
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels > 0.0f ? pixels : 100.0f; }
    // The quad's size in world units (before the object's scale).
    Vector2 size() const;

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
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
