#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The siren: one of its clips, drawn at random each time it starts, through the audio source on
// the same object, heard flat (not from the car's place) so it carries over the engine.
class Siren : public engine::Behaviour {
public:
    static constexpr float volume = 0.47f;

    std::vector<std::shared_ptr<engine::AudioClip>> a;

    void Start() override;
    void Play();
    void Stop();

private:
    engine::AudioSource* Source();
    engine::Ref<engine::AudioSource> source_;
};
