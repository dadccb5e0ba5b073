/*
 * Builds a notification's content and copies a texture's pixels into it in the opposite row order.
 */
#include "services/LocalNotification.h"

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

LocalNotification::LocalNotification(std::string title, std::string text)
    : title(std::move(title)), text(std::move(text)) {}

void LocalNotification::SetLargeIcon(const engine::Texture2D* texture) {
    // Cleared before the texture is read, so a failed call does not leave an earlier icon behind.
    icon.clear();
    iconWidth = iconHeight = 0;
    const auto pixels = texture ? texture->GetPixels32() : std::span<const engine::Color32>{};
    if (pixels.empty()) {
        engine::Debug::Log(unreadableIcon);
        return;
    }
    const int width = texture->width();
    const int height = texture->height();
    icon.reserve(pixels.size());
    // Copies whole rows, last one first: a picture 2 wide and 3 high gives pixels 4-5, 2-3, 0-1.
    for (int row = height - 1; row >= 0; --row) {
        const auto line = pixels.subspan(static_cast<std::size_t>(row) * width, width);
        icon.insert(icon.end(), line.begin(), line.end());
    }
    iconWidth = width;
    iconHeight = height;
}
