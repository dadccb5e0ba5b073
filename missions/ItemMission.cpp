/*
 * Creates the "Fade" object on a click, only during the mission-list step.
 */
#include "missions/ItemMission.h"

#include "core/Config.h"
#include "engine/core/Resources.h"

void ItemMission::onClick() {
    if (Config::Step == Config::stepShowMissions) engine::Resources::Instantiate("Fade");
}
