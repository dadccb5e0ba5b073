#pragma once

#include "engine/core/Behaviour.h"

class PlayerActor;

// The knight's feet: a sensor under the body that tells whether it stands on a wall.
class PlayerTrigger : public engine::Behaviour {
public:
    PlayerActor* actor = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
