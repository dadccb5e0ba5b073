/*
 * Schedules the panel's whole object for destruction 8 seconds after Start.
 */
#include "hud/FindBonus.h"

#include "engine/core/GameObject.h"

void FindBonus::Start() {
    engine::Object::Destroy(gameObject(), showSeconds);
}
