#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

// One car of the garage: its identity (the keys and the paint file derive from `ID`), the bars it
// shows, its price or wait, and where its body and wheels are.
class CarInfo : public engine::Component {
public:
    std::string ID;  // "car" + its slot number, 1-based
    float Acc100 = 50.0f;
    float Speed100 = 50.0f;
    float Hand100 = 50.0f;
    std::shared_ptr<engine::Material> MainTexture;  // holds the default body texture
    engine::Ref<engine::Renderer> BodyRenderer;
    int matIndex = 0;
    int StarToUnlock = 0;  // coins; 0 is free
    bool TimeToUnlock = false;
    int TimeToUnlockDay = 1;
    // Front left, front right, rear left, rear right: entries 2 and 3 are the rear wheels.
    std::array<engine::Ref<engine::Transform>, 4> wheels;

    // The body material that shows the paint, or null (with a log line) when there is none.
    engine::Material* BodyMaterial() const;
};
