#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "world/CityLayout.h"

namespace city {

// The river's surface and its trigger volumes. Each volume is tagged "WaterTop"; a bridge over
// it adds a "WaterExcept" volume as its child around the deck, where the car's water checks
// attach their components.
class WaterBuilder {
public:
    struct Result {
        std::vector<engine::GameObject*> volumes;  // by water volume id
        std::vector<engine::GameObject*> excepts;
    };

    explicit WaterBuilder(const CityLayout& layout) : layout_(layout) {}

    Result Build(engine::Transform* parent);

private:
    void Surface(engine::Transform* parent);
    engine::GameObject* Volume(const WaterVolume& v, engine::Transform* parent);
    engine::GameObject* Except(const Bridge& b, engine::GameObject* volume);

    const CityLayout& layout_;
};

}  // namespace city
