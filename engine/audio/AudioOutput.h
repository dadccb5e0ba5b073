#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBufferCache.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioSource;

// Mirrors the simulated state of the sources into OpenAL once a frame: a voice for every playing
// clip and one-shot, none for idle sources, and the listener's volume and place.
class AudioOutput {
public:
    AudioOutput();
    void Sync(const std::vector<AudioSource*>& sources);
    std::size_t voiceCount() const { return voices_.size(); }
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    // Source instance id and one-shot id (0 for the source's own clip).
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Slot {
        std::unique_ptr<AudioVoice> voice;
        std::uint64_t cue;
    };
    struct Ears;

    Slot* Find(const Key& key, std::map<Key, Slot>& next);
    void SyncSource(const AudioSource& source, const Ears& ears, std::map<Key, Slot>& next);

    std::map<Key, Slot> voices_;
    AudioBufferCache buffers_;
    void (*defer_)() = nullptr;
    void (*process_)() = nullptr;
    bool reportedFull_ = false;
};

}  // namespace engine
