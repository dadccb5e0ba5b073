#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera: 3D sources are heard from its transform. The
// statics are global: `pause` holds every source where it is (the game's pause and mute), and
// `volume` scales everything that is heard.
class AudioListener : public Component {
public:
    static bool pause() { return pause_; }
    static void SetPause(bool pause) { pause_ = pause; }
    static float volume() { return volume_; }
    // Clamped to 0..1; a non-number is 1, with a log line.
    static void SetVolume(float volume);
    // Back to playing at full volume (a new runtime starts so).
    static void ResetGlobals();

    // The listener heard through: the one enabled last, or null.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioListener*>& Enabled();
    static inline bool pause_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine
