#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The mini-game's music and effects.
class SoundMgr : public engine::Behaviour {
public:
    enum class Clips { BGM = 0, CLICK = 1, SWORD_HIT = 2 };

    static inline engine::Ref<SoundMgr> Instance;

    std::array<std::shared_ptr<engine::AudioClip>, 3> clips;
    engine::AudioSource* source_Bgm = nullptr;
    engine::AudioSource* source_Sfx = nullptr;

    void Awake() override;

    void Play_Bgm(Clips clip);
    void Play_OneShot(Clips clip);
    std::shared_ptr<engine::AudioClip> Get_Clip(Clips clip) const;

    // The effects played so far, for whoever checks that a sound was heard.
    int oneShotCount(Clips clip) const { return played_[static_cast<int>(clip)]; }

private:
    std::array<int, 3> played_{};
};
