/*
 * Turns clips into OpenAL buffers on demand and remembers them by clip id. Entries hold clips
 * weakly, so the cache does not keep a clip alive, and ReleaseUnused finds the expired ones.
 */
#include "engine/audio/AudioBufferCache.h"

#include <AL/al.h>

#include <vector>

#include "engine/core/Debug.h"

namespace engine {

AudioBufferCache::~AudioBufferCache() {
    for (auto& [id, entry] : entries_) alDeleteBuffers(1, &entry.buffer);
}

unsigned AudioBufferCache::Get(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return 0;
    if (auto it = entries_.find(clip->id()); it != entries_.end()) return it->second.buffer;
    // Clears an error left by an earlier call, so the check below concerns this upload alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<std::int16_t> pcm = clip->ToInt16();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogWarning("Audio: cannot upload clip " + clip->name() + ", it plays silently");
        alDeleteBuffers(1, &buffer);
        // The 0 is cached too, so a refused clip is not uploaded or warned about again while its
        // entry remains.
        buffer = 0;
    }
    entries_[clip->id()] = Entry{clip, buffer};
    return buffer;
}

void AudioBufferCache::ReleaseUnused() {
    std::erase_if(entries_, [](auto& item) {
        if (!item.second.clip.expired()) return false;
        // A refused clip's entry holds 0 here, which OpenAL accepts and ignores.
        alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
}

}  // namespace engine
