#pragma once

#include "engine/core/Component.h"

// Scenery only free driving shows or hides by distance: during a mission it keeps the state it
// had when the mission began, so a course or a goal never vanishes under the player.
class DistanceObjectMission : public engine::Component {};
