#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

// A point of the course the knight comes back to: reached when the knight enters its trigger,
// which lights its particle. The one marked `isStart` is where every stage begins.
class CheckPointItem : public engine::Behaviour {
public:
    bool isStart = false;
    engine::GameObject* particle = nullptr;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Reset();
    engine::Vector3 Position() const;
    bool Alive() const;
};
