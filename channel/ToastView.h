#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace channel {

// The device's toast: a short line over everything near the bottom of the screen, on a hidden
// object that survives scene loads. It goes away after a short while of unscaled time, as the
// device's own toast does whatever the game is doing.
class ToastView : public engine::Behaviour {
public:
    static constexpr float seconds = 2.0f;

    static void Show(const std::string& text);
    // What the toast shows now; empty when none is up.
    static std::string shown();

    void Update() override;

private:
    static ToastView* CreateView();

    engine::Text* text_ = nullptr;
    double hideTime_ = 0.0;
};

}  // namespace channel
