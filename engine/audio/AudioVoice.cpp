/*
 * Drives one OpenAL source, held from Create until the destructor gives it back. Cue attaches a
 * buffer and leaves the source in its initial state, from which Run can start it.
 */
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>

namespace engine {

std::unique_ptr<AudioVoice> AudioVoice::Create() {
    // Clears any older error, so the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    return std::unique_ptr<AudioVoice>(new AudioVoice(source));
}

AudioVoice::~AudioVoice() {
    alSourceStop(source_);
    // OpenAL won't delete a buffer that is still attached to a source.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void AudioVoice::Cue(unsigned buffer, float offsetSeconds) {
    // OpenAL refuses a new buffer on a playing or paused source, so the rewind comes first.
    alSourceRewind(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer != 0) alSourcef(source_, AL_SEC_OFFSET, offsetSeconds);
}

void AudioVoice::Apply(const Mix& mix) {
    alSourcef(source_, AL_GAIN, mix.gain);
    // OpenAL refuses a pitch of 0; a held voice is paused by Run instead.
    alSourcef(source_, AL_PITCH, std::max(mix.pitch, 0.01f));
    alSourcei(source_, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    alSource3f(source_, AL_POSITION, mix.position.x, mix.position.y, mix.position.z);
    alSourcef(source_, AL_REFERENCE_DISTANCE, mix.minDistance);
    alSourcef(source_, AL_MAX_DISTANCE, mix.maxDistance);
}

void AudioVoice::Run(bool audible) {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // AL_STOPPED is left out, or a finished clip would start over.
    if (audible && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(source_);
    if (!audible && state == AL_PLAYING) alSourcePause(source_);
}

}  // namespace engine
