#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class StarsMain;

// One bonus star: a trigger the player car takes once and for good (saved as "star-" + ID).
class StarsOne : public engine::Behaviour {
public:
    static constexpr int playerLayer = 8;

    int ID = 0;
    bool Available = true;
    engine::Ref<StarsMain> myStars;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
