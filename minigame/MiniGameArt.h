#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// The mini-game's pictures, painted in code on first use and kept as texture resources under
// "minigame/". Sprites are sized for `pixelsPerUnit` texels per world unit.
class MiniGameArt {
public:
    MiniGameArt() = delete;

    static constexpr float pixelsPerUnit = 40.0f;
    // The knight's box and the sword's length at length 1, in world units.
    static constexpr float knightWidth = 0.8f;
    static constexpr float knightHeight = 1.4f;
    static constexpr float bladeLength = 1.2f;
    static constexpr int swordCount = 5;
    static constexpr int eyeCount = 3;

    static void Register();

    // "idle", "walk0", "walk1", "air".
    static std::shared_ptr<engine::Sprite> Knight(const std::string& pose);
    // One per sword length, each as long as the sword's collider at that length, its hilt on the
    // hinge.
    static std::vector<std::shared_ptr<engine::Sprite>> Swords();
    static std::vector<std::shared_ptr<engine::Sprite>> Eyes();
    static std::shared_ptr<engine::Sprite> Dragon();
    static std::shared_ptr<engine::Sprite> Fire(int frame);
    static std::shared_ptr<engine::Sprite> Spark(int frame);
    static std::shared_ptr<engine::Sprite> Flag();
    static std::shared_ptr<engine::Sprite> Glow();
    static std::shared_ptr<engine::Sprite> Stone();
    static std::shared_ptr<engine::Sprite> Smith();
    // The four hold buttons' arrows: "left", "right", "anticlockwise", "clockwise".
    static std::shared_ptr<engine::Sprite> Arrow(const std::string& which);
};
