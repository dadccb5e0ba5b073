#pragma once

namespace engine {
class GameObject;
}

// The four hold buttons over the drive pads: gas on the upper and brake on the lower half of
// the vertical pad ("LeftPad"), steer left and right on the two halves of the horizontal pad
// ("RightPad"). The buttons are invisible hit areas; the pads' images show where they are.
// Missing pads are skipped.
class DriveButtons {
public:
    DriveButtons() = delete;

    static void Attach(engine::GameObject* leftPad, engine::GameObject* rightPad);
};
