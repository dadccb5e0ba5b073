#pragma once

#include "engine/core/Component.h"
#include "vehicle/ResponseCurve.h"

// The steering response curves of the city, on "Main Camera"; PlayerMove copies them at start.
// The wheel curve is gentle around the centre so small wheel turns correct the line; the tilt
// curve ignores the tremble of a hand-held device.
class ControlSettings : public engine::Component {
public:
    ResponseCurve TURN_CURVE_WHEEL{{0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 1.0f}};
    ResponseCurve TURN_CURVE_TILT{{0.0f, 0.0f}, {0.08f, 0.0f}, {0.6f, 0.8f}, {1.0f, 1.0f}};
};
