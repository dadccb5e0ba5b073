#pragma once

#include "autoplay/CarView.h"
#include "engine/math/Rect.h"

namespace engine {
class Button;
}

// Everything the autoplay driver does goes through here, and only through what a player has:
// the drive buttons' four flags, fingers on the screen (touches routed like real ones), the
// widgets' own press, and the immediate-mode pause button.
class PlayerHands {
public:
    static constexpr int lightsFinger = 9;

    // Holds exactly the buttons of `command`, every frame, so a finger that slipped off (a
    // random tap, a key) is put back.
    void Drive(const DriveCommand& command);
    void LetGo() { Drive({}); }
    // A tap in the middle of `zone` (bottom-left pixels): down now, up in the next frame.
    void Tap(const engine::Rect& zone);
    bool Press(engine::Button* button);
    // The button on the object of that name, while it is on screen and can be pressed.
    static engine::Button* Visible(const char* name);
    // The pause button of the HUD, pressed in the next GUI pass.
    bool PressPause();
    // Lifts a finger put down in the last frame. Call once a frame before acting.
    void Update();

private:
    bool fingerDown_ = false;
    bool pending_ = false;
    engine::Vector2 fingerAt_;
};
