#pragma once

#include <string>

#include "engine/math/Color.h"

namespace city {

enum class BodyShape { Sedan, Fastback, Wagon, Hatch, Van, Pickup };

// One of the ten police cars: proportions in metres, paint, light bars, and the bars the garage
// shows (0..100).
struct CarDesign {
    int number = 1;  // 1..10, as in the resource names "car/Car1" and "carModel/Car1"
    std::string name;
    BodyShape shape = BodyShape::Sedan;
    float length = 4.8f;
    float width = 1.85f;
    float height = 1.45f;  // roof above the ground
    float clearance = 0.3f;
    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
    float frontOverhang = 0.95f;  // nose to front axle
    float rearOverhang = 1.0f;    // tail to rear axle
    engine::Color body;           // main paint
    engine::Color accent;         // lower body or doors
    engine::Color stripe;
    int lightBars = 1;
    bool blueLeft = false;        // which side of the bar shows blue
    float lightBarWidth = 0.85f;  // share of the roof's width
    float acc100 = 50.0f, speed100 = 50.0f, hand100 = 50.0f;

    // Wheel centres from the middle of the car (m): the tyre sits a little inside the body's
    // side, the axles an overhang in from nose and tail.
    float track() const { return 0.5f * (width - wheelWidth) - 0.02f; }
    float frontAxle() const { return 0.5f * length - frontOverhang; }
    float rearAxle() const { return -0.5f * length + rearOverhang; }
};

}  // namespace city
