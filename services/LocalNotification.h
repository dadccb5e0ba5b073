#pragma once

#include <string>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {
class Texture2D;
}

// One local notification as the game makes it: a title, a text and, when set, a large icon.
// The icon's rows run top row first, as the device's notification service takes a picture.
class LocalNotification {
public:
    static constexpr const char* unreadableIcon =
        "Notification's large icon was not set because the texture is not readable.";

    std::string title;
    std::string text;
    std::vector<engine::Color32> icon;
    int iconWidth = 0;
    int iconHeight = 0;

    LocalNotification() = default;
    LocalNotification(std::string title, std::string text);

    // The texture's pixels with the rows flipped; a texture that cannot be read leaves the
    // notification without an icon, with one log line.
    void SetLargeIcon(const engine::Texture2D* texture);
    bool hasIcon() const { return !icon.empty(); }
};
