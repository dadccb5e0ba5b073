#pragma once

#include <memory>

namespace engine {
class Sprite;
}

// The flat pictures of the dispatch HUD, painted once per process: the arrest panel's radar
// arrow and the screen-edge arrows that point to the suspect.
class MissionIcons {
public:
    MissionIcons() = delete;

    // Points up: the radar turns it towards the suspect.
    static std::shared_ptr<engine::Sprite> RadarArrow();
    // Points off the screen's left or right edge.
    static std::shared_ptr<engine::Sprite> EdgeArrow(bool right);
};
