/*
 * Cuts sprites out of textures; both ways of creating one end in the same clamping code, and uv
 * turns the stored texels into fractions of the texture's size.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       Vector2 pivot, float pixelsPerUnit) {
    if (!texture) {
        Debug::LogError("Sprite: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const float x0 = std::clamp(rect.xMin(), 0.0f, w), y0 = std::clamp(rect.yMin(), 0.0f, h);
    // Clamping upwards from the lower corner keeps the size from going negative: on a texture 64
    // wide, 50 to 80 becomes 50 to 64, and 80 to 100 becomes an empty 64 to 64.
    const float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = {x0, y0, x1 - x0, y1 - y0};
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    // Null is passed on before the size is read below; the other overload logs it.
    if (!texture) return Create(nullptr, Rect{});
    const Rect whole{0, 0, static_cast<float>(texture->width()),
                     static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::uv() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
