/*
 * Turns a sprite into a quad placed around its pivot. WorldCorners and CornerUVs use the same
 * corner order, so equal indices describe one vertex, and bounds is built from those corners.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Each renderer starts with a material object of its own.
SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(std::make_shared<Material>(Shader::Find("Sprites/Default")));
}

Vector2 SpriteRenderer::size() const {
    if (!sprite_) return {};
    return {sprite_->rect().width / pixelsPerUnit_, sprite_->rect().height / pixelsPerUnit_};
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    if (!sprite_ || !sprite_->texture()) return {};
    const Vector2 size = this->size();
    // Puts the pivot on the object's origin: a width of 2 with pivot 0.25 runs from -0.5 to 1.5.
    const float x0 = -sprite_->pivot().x * size.x, y0 = -sprite_->pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const Transform* t = transform();
    return {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y1, 0}),
            t->TransformPoint({x1, y1, 0}), t->TransformPoint({x1, y0, 0})};
}

std::array<Vector2, 4> SpriteRenderer::CornerUVs() const {
    if (!sprite_ || !sprite_->texture()) return {};
    const Rect& r = sprite_->rect();
    const float w = static_cast<float>(sprite_->texture()->width());
    const float h = static_cast<float>(sprite_->texture()->height());
    float u0 = r.xMin() / w, u1 = r.xMax() / w, v0 = r.yMin() / h, v1 = r.yMax() / h;
    // Flipping swaps only texture coordinates, so corners and bounds stay put.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    return {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
}

Bounds SpriteRenderer::bounds() const {
    const auto corners = WorldCorners();
    // Starts from a real corner, so the world origin is not drawn into the box.
    Bounds b(corners[0], Vector3::zero());
    for (const Vector3& c : corners) b.Encapsulate(c);
    return b;
}

}  // namespace engine
