#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(std::make_shared<Material>(Shader::Find("Sprites/Default")));
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    if (!sprite_) return {};
    const Vector2 size = sprite_->worldSize();
    const float x0 = -sprite_->pivot().x * size.x, y0 = -sprite_->pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const Transform* t = transform();
    return {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y1, 0}),
            t->TransformPoint({x1, y1, 0}), t->TransformPoint({x1, y0, 0})};
}

std::array<Vector2, 4> SpriteRenderer::CornerUVs() const {
    if (!sprite_) return {};
    const Rect uv = sprite_->uv();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    return {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
}

Bounds SpriteRenderer::bounds() const {
    const auto corners = WorldCorners();
    Bounds b(corners[0], Vector3::zero());
    for (const Vector3& c : corners) b.Encapsulate(c);
    return b;
}

}  // namespace engine
