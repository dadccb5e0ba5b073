#pragma once

#include "engine/core/Behaviour.h"

// Shows its children only while the garage is in one of its views: a display that stands in
// that view's sight would get in the way of the others, where the camera looks past it.
class ViewShowcase : public engine::Behaviour {
public:
    int view = 1;  // a garage view (CamGarage::StepView)

    void Update() override;
};
