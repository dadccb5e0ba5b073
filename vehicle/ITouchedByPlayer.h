#pragma once

// A car of the traffic that the player's car has run into. The player car keeps its momentum
// through such a hit (CarPhysics); the touched car decides what the hit does to its own body
// (a car moved along its lane without physics takes on its physical form). A traffic car
// without this hook only stops being kinematic.
class ITouchedByPlayer {
public:
    virtual ~ITouchedByPlayer() = default;
    virtual void OnTouchedByPlayer() = 0;
};
