#pragma once

#include "engine/core/Component.h"

// Scenery the culling shows while it is within the preset's activation distance of the camera.
class DistanceObject : public engine::Component {};
