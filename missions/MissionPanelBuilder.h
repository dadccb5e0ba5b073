#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
class ArrestationMain;
class CheckMain;
class FollowCar;
class GoAMain;
class ReachSpeed;

// The HUD panels of the missions, each in its mission object on a canvas of its own, at the top
// of the screen under the minimap's row: over the driving HUD, under the dialogs.
class MissionPanelBuilder {
public:
    MissionPanelBuilder() = delete;

    static constexpr int sortingOrder = 5;

    // The canvas and the plate every mission panel is laid out on.
    static engine::GameObject* Canvas(engine::GameObject* mission, const char* name);
    static engine::GameObject* TopPanel(engine::GameObject* canvas, engine::Vector2 size);

    // Time left, objective, the suspect's profile, the damage bar and the radar arrow.
    static engine::GameObject* Arrest(engine::GameObject* mission, ArrestationMain& arrest);
    // Time left, objective, distance and the radar arrow.
    static engine::GameObject* Goal(engine::GameObject* mission, GoAMain& goal);
    // Objective and the radar arrow.
    static engine::GameObject* Course(engine::GameObject* mission, CheckMain& course);
    // Time left, objective, the speed with its gauge, and the "250 km/h" badge (hidden).
    static engine::GameObject* Speed(engine::GameObject* mission, ReachSpeed& run);
    // Objective and the distance with its gauge, which fills towards the left.
    static engine::GameObject* Escort(engine::GameObject* mission, FollowCar& escort);
};
