#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BeaconRing;

// The animated marker over a place in the world: its rings fall through the height band from
// maxY to minY (world heights) and start again at the top.
class Beacon : public engine::Behaviour {
public:
    float minY = 0.0f;
    float maxY = 0.0f;
    std::vector<engine::Ref<BeaconRing>> allRing;
    float Speed = 200.0f;  // m/s
    engine::Vector3 pos;

    void Start() override;
    void Update() override;
};
