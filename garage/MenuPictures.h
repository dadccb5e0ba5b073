#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

// The menu's pictures, painted in code: the two backgrounds ("menu/background1" leaves the
// decor in the middle visible, "menu/background2" is a plain plate), the three pictures of the
// scene-change cover ("menu/cover1" to "menu/cover3") and the notifications' icon
// ("menu/notificationIcon").
class MenuPictures {
public:
    MenuPictures() = delete;

    static constexpr int coverCount = 3;
    static std::string Cover(int n) { return "menu/cover" + std::to_string(n); }

    static void RegisterResources();

private:
    static std::shared_ptr<engine::Texture2D> Background(bool open);
    static std::shared_ptr<engine::Texture2D> Skyline(int n);
    static std::shared_ptr<engine::Texture2D> NotificationIcon();
};
