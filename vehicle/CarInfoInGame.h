#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// Which body paint the city's car wears: the painting tool saves the body texture as a JPEG
// named after `ID` in the app's data folder; material `matIndex` of `BodyRenderer` shows it.
class CarInfoInGame : public engine::Component {
public:
    std::string ID;
    engine::Ref<engine::Renderer> BodyRenderer;
    int matIndex = 0;
};
