#pragma once

#include "engine/core/Component.h"

// Small scenery: shown within a third of the preset's activation distance of the camera.
class DistanceObjectMini : public engine::Component {};
