#pragma once

#include "engine/core/Behaviour.h"

// While the main menu is still the placeholder scene, starting the game leads straight into the
// city: this loads "FreeFlight" as soon as it finds the placeholder's marker object.
class CityHandOff : public engine::Behaviour {
public:
    static constexpr const char* placeholderMarker = "MenuPlaceholder";
    static constexpr const char* cityScene = "FreeFlight";

    void Start() override;
};
