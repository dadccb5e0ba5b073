#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The menu's music switch: "music" 1 plays the music and shows the "on" button, 0 silences it
// and shows the "off" one. Only the music goes quiet; every other sound is left alone.
class MusicManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> music_on;
    engine::Ref<engine::GameObject> music_off;
    engine::Ref<engine::AudioSource> musicSource;

    void Awake() override;
    void Update() override;

    // Stores `n` under "music", at once.
    void setMusic(int n);
};
