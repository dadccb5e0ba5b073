#pragma once

#include "engine/core/Behaviour.h"

// Hides its object after a delay; a new request replaces the pending one.
class AutoDesactive : public engine::Behaviour {
public:
    void SetAutoDesactivate(float time);

private:
    void Desactivate();
};
