#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips from its game object. Whether it plays and how far it has got are kept on the
// runtime's simulated clock (unscaled time, times pitch), not read back from the sound device,
// so game logic runs the same with sound, without, and in tests. The audio module advances the
// clock at the start of each frame and mirrors the state into the device at its end.
class AudioSource : public Component {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double time;
        std::uint64_t id;
    };

    // Plays from the start; a paused source resumes; a stopped one starts at time().
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip over whatever is playing, without touching clip(); not looped.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // The clip or a one-shot is playing. A paused listener holds a playing source without
    // stopping it, so this stays true; Pause() makes it false.
    bool isPlaying() const;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the source and rewinds it.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Seconds into the clip, 0..length.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed, 0..3; 0 holds the sound where it is.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // 0 plays flat (2D), 1 from the object's place in the world (3D).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    // Full volume inside minDistance, fading with distance up to maxDistance (metres).
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);

    void OnEnable() override;
    void OnDisable() override;

    // The sources currently enabled, for the audio module.
    static const std::vector<AudioSource*>& active();
    // Moves the simulated clock on by `seconds` of unscaled time.
    void Advance(double seconds);
    bool paused() const { return paused_; }
    bool clipPlaying() const { return playing_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // Changes on every restart, seek and clip change: the device must re-cue the clip.
    std::uint64_t cue() const { return cue_; }

private:
    bool CanPlay(const char* what) const;
    double clipLength() const { return clip_ ? clip_->length() : 0.0; }

    std::shared_ptr<AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    double time_ = 0.0;
    std::uint64_t cue_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
