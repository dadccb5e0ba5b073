#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// The end of one stage in the dragon's room: the first thing to reach into it while it is armed
// starts the stage end, and disarms it.
class SwordTrigger : public engine::Behaviour {
public:
    bool activaed = true;
    int eyeScale = 1;
    // A key of the language table, or the words themselves when the table has no such key.
    std::string dialog = "对话内容";

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string Dialog() const;
};
