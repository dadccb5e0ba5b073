#pragma once

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {

// One OpenAL source. It is told where to start (Cue), how to sound (Apply) and whether it should
// be heard now (Run); it never reports back, since the game reads its own clock.
class AudioVoice {
public:
    struct Mix {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        // Relative to the listener, in OpenAL's right-handed frame.
        Vector3 position;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
    };

    // Null when OpenAL has no more sources to give.
    static std::unique_ptr<AudioVoice> Create();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    ~AudioVoice();

    void Cue(unsigned buffer, float offsetSeconds);
    void Apply(const Mix& mix);
    // A voice that reached the end of its clip stays stopped until the next Cue.
    void Run(bool audible);

private:
    explicit AudioVoice(unsigned source) : source_(source) {}
    unsigned source_;
};

}  // namespace engine
