#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One stamp on the canvas that is not flattened yet: its sprite and its number within its press
// (from 1), so an undo knows how many stamps the press made.
struct SaveBrushAndNb {
    engine::Ref<engine::Transform> tBrush;
    int nbBrushed = 1;
    bool isDecal = false;
};
