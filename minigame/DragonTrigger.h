#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

// At the door of the dragon's room: the dragon greets the knight by the length of his sword.
class DragonTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The language key of the dragon's words for a sword of `length`; none past the table.
    static std::optional<std::string> LineFor(int length);
};
