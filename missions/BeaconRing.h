#pragma once

#include "engine/core/Component.h"

// Marks one ring of a Beacon.
class BeaconRing : public engine::Component {};
