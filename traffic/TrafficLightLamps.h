#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/CityLayout.h"
#include "world/CityWorld.h"

namespace engine {
class Renderer;
}
namespace trafficsim {
class TrafficSpawner;
}

// Shows on the city's signal heads what the traffic obeys: each head lights the lamp of its
// signal group's current phase. Lamps change a few times a minute, so a look every
// `refreshInterval` is enough.
class TrafficLightLamps : public engine::Behaviour {
public:
    static constexpr float refreshInterval = 0.2f;  // s

    struct Head {
        int junction = 0;
        int group = 0;
        engine::Ref<engine::Renderer> red, amber, green;
        int shown = -1;
    };

    engine::Ref<trafficsim::TrafficSpawner> spawner;
    std::vector<Head> heads;

    // Finds each head's lamps among the world's signal objects, like the layout's heads.
    void Attach(const city::CityLayout& layout, const city::CityWorld& world);
    void Update() override;

private:
    float wait_ = 0.0f;
};
