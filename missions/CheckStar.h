#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CheckMain;

// A bonus star on a course: the player car driving through takes it, at any step.
class CheckStar : public engine::Behaviour {
public:
    engine::Ref<CheckMain> myMission;  // on the parent object

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;  // a second collider of the car in the same step takes nothing
};
