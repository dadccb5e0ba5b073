#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CheckMain;

// A cone of a course: the player car touching it while the course runs loses the course.
class ConeTouched : public engine::Behaviour {
public:
    engine::Ref<CheckMain> myCheckmain;  // on the object "Mission"

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void Touch(CheckMain& course);
};
