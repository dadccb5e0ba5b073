#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Clignote;
class ManageMission;

// The goal volume of a drive to a goal, and the finish line of a course: the player car entering
// it during the mission (and, with a blinking marker on the same object, only while that blinks)
// completes the call WaitTime later, by the call's kind. Entered once: pending until the finish
// runs, spent when it found the mission already over.
class EndMission : public engine::Behaviour {
public:
    bool isFin = false;
    engine::Ref<ManageMission> manageMission;  // not read: the call's controller is
    engine::Ref<Clignote> myWarn;
    float WaitTime = 0.8f;  // s

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FIN();

private:
    void TraceEntry() const;
};
