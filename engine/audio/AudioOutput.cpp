#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alext.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

struct AudioOutput::Ears {
    Vector3 position;
    Quaternion rotation;
    bool paused;
};

namespace {

// Where the listener hears the source: in its own frame, turned from the game's left-handed
// axes into OpenAL's right-handed ones, and pulled towards the listener for a partly 2D blend.
Vector3 HeardAt(const AudioSource& source, const Vector3& earPosition,
                const Quaternion& earRotation) {
    if (source.spatialBlend() <= 0.0f) return Vector3::zero();
    const Vector3 local =
        Quaternion::Inverse(earRotation) * (source.transform()->position() - earPosition);
    return Vector3(local.x, local.y, -local.z) * source.spatialBlend();
}

}  // namespace

// Changes are held back and applied together, so sounds started in one frame start in one mix.
AudioOutput::AudioOutput() {
    if (alIsExtensionPresent("AL_SOFT_deferred_updates") != AL_TRUE) return;
    defer_ = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
    process_ = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    if (defer_ == nullptr || process_ == nullptr) defer_ = process_ = nullptr;
}

void AudioOutput::Sync(const std::vector<AudioSource*>& sources) {
    Ears ears{Vector3::zero(), Quaternion::identity(), AudioListener::pause()};
    if (const AudioListener* listener = AudioListener::current()) {
        ears.position = listener->transform()->position();
        ears.rotation = listener->transform()->rotation();
    }
    if (defer_) defer_();
    alListenerf(AL_GAIN, AudioListener::volume());
    std::map<Key, Slot> next;
    for (const AudioSource* source : sources) SyncSource(*source, ears, next);
    if (process_) process_();
    // Voices left behind belong to sources that stopped, finished or went away.
    voices_ = std::move(next);
    buffers_.ReleaseUnused();
}

AudioOutput::Slot* AudioOutput::Find(const Key& key, std::map<Key, Slot>& next) {
    if (auto it = voices_.find(key); it != voices_.end()) {
        auto moved = next.emplace(key, std::move(it->second));
        voices_.erase(it);
        return &moved.first->second;
    }
    std::unique_ptr<AudioVoice> voice = AudioVoice::Create();
    if (!voice) {
        if (!reportedFull_) Debug::LogWarning("Audio: out of voices, further sounds are silent");
        reportedFull_ = true;
        return nullptr;
    }
    // A cue no source has, so the new voice is cued at once.
    return &next.emplace(key, Slot{std::move(voice), ~std::uint64_t{0}}).first->second;
}

void AudioOutput::SyncSource(const AudioSource& source, const Ears& ears,
                             std::map<Key, Slot>& next) {
    const bool running = !source.paused() && !ears.paused && source.pitch() > 0.0f;
    AudioVoice::Mix mix;
    mix.gain = source.mute() ? 0.0f : source.volume();
    mix.pitch = source.pitch();
    mix.position = HeardAt(source, ears.position, ears.rotation);
    mix.minDistance = source.minDistance();
    mix.maxDistance = source.maxDistance();
    const std::uint64_t id = source.GetInstanceID();
    if (source.clipPlaying()) {
        if (Slot* slot = Find({id, 0}, next)) {
            if (slot->cue != source.cue()) {
                slot->voice->Cue(buffers_.Get(source.clip()), source.time());
                slot->cue = source.cue();
            }
            mix.loop = source.loop();
            slot->voice->Apply(mix);
            slot->voice->Run(running);
        }
    }
    mix.loop = false;
    const float gain = mix.gain;
    for (const AudioSource::OneShot& shot : source.oneShots()) {
        Slot* slot = Find({id, shot.id}, next);
        if (slot == nullptr) continue;
        if (slot->cue != 0) {
            slot->voice->Cue(buffers_.Get(shot.clip), static_cast<float>(shot.time));
            slot->cue = 0;
        }
        mix.gain = gain * shot.volumeScale;
        slot->voice->Apply(mix);
        slot->voice->Run(running);
    }
}

}  // namespace engine
