#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The policeman of the menu's decor. Now and then (one start in four) he takes a long phone
// call two seconds in and goes back to waiting 25 seconds later. His two poses are the angles
// of his arm; a cross-fade turns the arm from one to the other.
class ManAnimMenu : public engine::Behaviour {
public:
    static constexpr float phoneAt = 2.0f;     // s after the start
    static constexpr float waitingAt = 27.0f;  // s after the start
    static constexpr float fadeSeconds = 0.03f;

    engine::Ref<engine::Transform> arm;
    std::string state = "waiting";

    void Awake() override;
    void Update() override;

    void CrossFade(const std::string& pose, float seconds);

private:
    engine::Coroutine PhoneCall();
    static float ArmAngle(const std::string& pose);

    float from_ = 0.0f;
    float fade_ = 1.0f;  // no fade under way
    float fadeTime_ = 0.0f;
};
