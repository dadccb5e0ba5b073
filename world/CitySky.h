#pragma once

#include "engine/core/Component.h"

namespace city {

// The city's ambient light, fog and sky, applied when the scene wakes up: a city built behind
// the menu over several frames leaves the menu's look alone until it is shown.
class CitySky : public engine::Component {
public:
    void Awake() override;
};

}  // namespace city
