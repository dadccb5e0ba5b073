#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Keeps its object turned as `wh` is without being its child, so the showcase's tyres turn in
// step with the one that drives them however far apart they stand.
class Rotatewh : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> wh;

    // After every Update: the copy is of this frame's turn, not the last one's.
    void LateUpdate() override;
};
