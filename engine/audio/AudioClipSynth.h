#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, made in code: mono, 22050 Hz, the same samples on every run (noise comes
// from a fixed-seed generator of its own, never from the game's Random). Clips meant to loop
// close their waveform at the loop point, so a looping source does not click. Each is made on
// its first use and the one clip is shared from then on; its samples are made when first read.
class AudioClipSynth {
public:
    static constexpr int kFrequency = 22050;

    static std::shared_ptr<AudioClip> SirenWail();  // slow rise and fall, loops (4 s)
    static std::shared_ptr<AudioClip> SirenYelp();  // fast sweeps, loops (1.2 s)
    static std::shared_ptr<AudioClip> EngineHum();  // idle engine at pitch 1, loops (2 s)
    static std::shared_ptr<AudioClip> Click();      // UI button
    static std::shared_ptr<AudioClip> Crash();      // metal impact
    static std::shared_ptr<AudioClip> Horn();       // two-tone car horn
    static std::shared_ptr<AudioClip> Coin();       // two-note pickup chime
    static std::shared_ptr<AudioClip> Typing();     // typewriter keys, loops (0.5 s)
    static std::shared_ptr<AudioClip> Ring();       // incoming call ring
    static std::shared_ptr<AudioClip> Jingle();     // rising arpeggio for a win
    static std::shared_ptr<AudioClip> Water();      // spray hiss, loops (1 s)
    static std::shared_ptr<AudioClip> Music();      // menu loop (8 s)

    // By the names in Names(); null with a log line for any other.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
    static const std::vector<std::string_view>& Names();
    // Every clip as an asset "<prefix><name>" (made on first load, then shared).
    static void RegisterResources(std::string_view prefix = "audio/");
};

}  // namespace engine
