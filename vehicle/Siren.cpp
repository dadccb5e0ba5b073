/*
 * Loops one randomly chosen clip through the audio source on the same object, which is looked up
 * on first need, so Play also works before Start has run.
 */
#include "vehicle/Siren.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

engine::AudioSource* Siren::Source() {
    if (!source_) source_ = GetComponent<engine::AudioSource>();
    return source_.get();
}

void Siren::Start() {
    if (engine::AudioSource* source = Source()) {
        source->SetVolume(volume);
        source->SetSpatialBlend(0.0f);
    }
}

void Siren::Play() {
    engine::AudioSource* source = Source();
    if (!source || a.empty()) {
        engine::Debug::LogWarning("Siren on '" + gameObject()->name() + "' has no sound to play");
        return;
    }
    source->SetClip(a[engine::Random::Range(0, static_cast<int>(a.size()))]);
    source->SetLoop(true);
    // Rewinds, so that each start is heard from the clip's beginning.
    source->SetTime(0.0f);
    source->Play();
}

void Siren::Stop() {
    if (engine::AudioSource* source = Source()) source->Stop();
}
