#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "world/BatchGrid.h"
#include "world/CityLayout.h"

namespace city {

// The traffic lights: a pole and housing per signal head (batched), and the three lamps
// "Red", "Amber" and "Green" as objects of their own under "Signal<junction>_<road>", so the
// traffic can switch them by enabling their renderers. They start showing green to signal
// group 0 and red to group 1.
class SignalBuilder {
public:
    explicit SignalBuilder(const CityLayout& layout) : layout_(layout) {}

    // One object per signal head of the layout, in its order.
    std::vector<engine::GameObject*> Build(engine::Transform* parent);

private:
    engine::GameObject* Head(const SignalHead& head, engine::Transform* parent);

    const CityLayout& layout_;
    BatchGrid batches_;
};

}  // namespace city
