#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Keeps the menu's decor light: the objects of its list (the extra lamps of the stage) are
// removed when the menu starts.
class DetailShow : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    void Awake() override;
};
