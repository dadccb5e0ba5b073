#pragma once

#include "engine/core/Behaviour.h"

// An entry of the mission list: a click while the list is open darkens the screen briefly.
class ItemMission : public engine::Behaviour {
public:
    void onClick();
};
