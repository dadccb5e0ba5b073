#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

// One OpenAL buffer per clip in use, uploaded on first play and deleted once no one holds the
// clip any more. Needs a current context.
class AudioBufferCache {
public:
    AudioBufferCache() = default;
    AudioBufferCache(const AudioBufferCache&) = delete;
    AudioBufferCache& operator=(const AudioBufferCache&) = delete;
    ~AudioBufferCache();

    // 0 when the clip is null or OpenAL refused it.
    unsigned Get(const std::shared_ptr<AudioClip>& clip);
    // Frees the buffers of clips that are gone; call when no voice plays them any more.
    void ReleaseUnused();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
