#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The pause of the city ("PauseBox"): stops time and sound and hides the drive controls
// ("AllControls"), and brings them back. The HUD's pause button keeps drawing while paused, so
// it also resumes.
class PauseGui : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> allControl;  // "AllControls"

    void Awake() override;

    // Pauses or resumes as the current Step allows.
    void askForPause();

private:
    void Pause();
    void Resume();
};
