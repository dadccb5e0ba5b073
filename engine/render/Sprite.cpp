#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture; using the placeholder");
        texture = std::make_shared<Texture2D>(1, 1);
        texture->MakePlaceholder();
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float x0 = std::clamp(rect.x, 0.0f, w), y0 = std::clamp(rect.y, 0.0f, h);
    const float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(texture), Rect(x0, y0, x1 - x0, y1 - y0), pivot, ppu));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    const Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->width()),
                                      static_cast<float>(texture->height()))
                               : Rect(0, 0, 1e9f, 1e9f);  // clipped to the placeholder
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width()),
                h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
