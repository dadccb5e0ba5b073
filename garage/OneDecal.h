#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// One button of the decal list.
class OneDecal : public engine::Behaviour {
public:
    int ID = 0;
    engine::Ref<engine::Image> imgDecal;

    void OnClickDecal();
};
