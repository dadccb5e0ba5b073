#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A message line shown for a few seconds; a new message replaces the one on screen and
// restarts the time. Registers as Config::myToast.
class Toast : public engine::Behaviour {
public:
    static constexpr float showSeconds = 4.0f;

    float count = 0.0f;  // seconds left
    engine::Ref<engine::Text> toastText;

    void Awake() override;
    void Update() override;

    void showToast(const std::string& msg);
};
