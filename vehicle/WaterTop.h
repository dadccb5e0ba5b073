#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/WaterExcept.h"

// A deep-water volume of the city. The player car's roof sensor ("TopWater") going under fails
// the drive; its two wheel sensors ("SlipWaterL", "SlipWaterR") in the water start the spray on
// their side. Only during a drive (Step 1 or 5), and not while the car is in the tunnel or on
// the bridge that crosses the water (`myTunnel`).
class WaterTop : public engine::Behaviour {
public:
    int nbColL = 0;  // left wheel sensors in the water
    int nbColR = 0;
    engine::Ref<WaterExcept> myTunnel;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The car's collider on the player layer, outside any tunnel.
    bool Counts(const engine::Collider& other);
    static void Spray(engine::Collider& other, int side, bool on);
};
