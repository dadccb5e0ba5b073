#pragma once

namespace engine {
class Scene;
}

// The garage scene "Garage": start-up, the stage with the turntable and the orbiting camera that
// carries the garage's controller, its screens and the message line.
class GarageScene {
public:
    static constexpr const char* name = "Garage";

    static void Build(engine::Scene& scene);
};
