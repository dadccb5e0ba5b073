#pragma once

#include <limits>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {
class Sprite;
}

// The mission list's button under the pause button, with the player's badge on it, drawn while
// no mission runs. It stands for the dashboard's button until the dashboard comes; it sits on
// the drive controls, so it hides with them.
class MissionsButton : public engine::Behaviour {
public:
    engine::Rect rectMissions;  // GUI coordinates, top-left origin
    engine::Rect rectRank;

    void Start() override;
    void OnGUI() override;

    // Where the dashboard puts its button: under the pause button, the speed plate and the fuel
    // gauge, half as high as it is wide.
    void Layout();

private:
    // The badge is looked up again only when the rank changes: the lookup builds a sprite and,
    // for a rank off the ladder, logs a warning, neither of which belongs in every frame.
    int badgeRank_ = std::numeric_limits<int>::min();
    std::shared_ptr<engine::Sprite> badge_;
};
