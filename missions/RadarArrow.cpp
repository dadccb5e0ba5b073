/*
 * Eases the stored angle towards the negated bearing, starting from 0.
 */
#include "missions/RadarArrow.h"

#include "engine/math/Mathf.h"

float RadarArrow::Turn(float bearing, float dt) {
    angle_ = engine::Mathf::LerpAngle(angle_, -bearing, turnRate * dt);
    return angle_;
}
