/*
 * Computes sounds from sine waves, noise and decay curves. A public method such as Horn() calls
 * Shared, which on first use creates a clip holding only its length and a function; reading the
 * clip's samples later runs the matching Synth function. Those functions fill a buffer of doubles
 * at any convenient level and let Finish scale it to a chosen peak and convert it to floats.
 * Makers ties names to the public methods, and Names, Make and RegisterResources work from that
 * table, so a new sound needs an entry there to be found by name.
 */
#include "engine/audio/AudioClipSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = AudioClipSynth::kFrequency;

// Rounds to the nearest frame: 0.012 s is 264.6 frames and gives 265. Shared and the Synth
// functions both size with this, so the promised length and the samples made agree. Seconds must
// not be negative, as the result is unsigned.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}
// Time is worked out afresh from the frame index, so no rounding error builds up along a clip.
double At(std::size_t frame) {
    return static_cast<double>(frame) / kRate;
}

// xorshift32 with a fixed seed per clip: the same noise every run.
class Noise {
public:
    // The seed must not be 0: shifts and xors of 0 give 0 again, and the noise would stay stuck at
    // -1.
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Sums sines at whole multiples of the phase, the first weight going to the fundamental. A weight
// of 0 skips a harmonic: {1.0, 0.0, 0.3} sounds the first and third.
double Tone(double phase, std::initializer_list<double> partials) {
    double sum = 0.0;
    int harmonic = 1;
    for (double weight : partials) sum += weight * std::sin(phase * harmonic++);
    return sum;
}

// Linear fade in and out, so notes start and end without a click.
double Fade(double t, double length, double fadeIn, double fadeOut) {
    // Silence outside the window lets callers add several faded windows together, as SynthRing
    // does. Inside, the smallest limit wins: at t = 0.3975 of 0.4 with a fade-out of 0.005, the
    // result is 0.0025 / 0.005 = 0.5.
    if (t < 0.0 || t > length) return 0.0;
    return std::min({1.0, t / fadeIn, (length - t) / fadeOut});
}

// Scales the loudest sample to exactly `peak`, so the gains inside a Synth function matter only
// relative to each other. A silent or empty buffer gets gain 0 instead of a division by zero.
std::vector<float> Finish(std::vector<double> samples, double peak) {
    double loudest = 0.0;
    for (double s : samples) loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<float> data(samples.size());
    std::transform(samples.begin(), samples.end(), data.begin(),
                   [gain](double s) { return static_cast<float>(s * gain); });
    return data;
}

// A tone whose frequency follows `hz` over a loop of `seconds`. The frequencies are scaled a hair
// so the loop holds a whole number of cycles and the waveform meets itself at the seam.
std::vector<double> SweepLoop(double seconds, const std::function<double(double)>& hz,
                              std::initializer_list<double> partials) {
    // Works in two passes: the first adds up how many cycles the sweep makes, the second generates
    // it with the corrected frequency. `hz` is therefore asked twice for each time and must answer
    // the same both times, with a total above zero.
    const std::size_t n = Frames(seconds);
    double cycles = 0.0;
    for (std::size_t i = 0; i < n; ++i) cycles += hz(At(i)) / kRate;
    // A sweep of 3800.4 cycles would be scaled by 3800 / 3800.4. The lower limit of 1 keeps a
    // sweep of under half a cycle from rounding to 0, which would freeze the phase.
    const double scale = std::max(1.0, std::round(cycles)) / cycles;
    std::vector<double> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = Tone(phase, partials);
        // The phase is accumulated because the frequency changes; multiplying the current
        // frequency by the time would give the wrong pitch during a sweep.
        phase += kTwoPi * hz(At(i)) * scale / kRate;
    }
    return out;
}

// Adds a decaying note into a loop buffer; a tail past the end wraps to the start.
void AddNote(std::vector<double>& loop, double start, double hz, double decay, double gain,
             std::initializer_list<double> partials) {
    const std::size_t first = Frames(start);
    // After six decay times the envelope is down to e^-6, about 0.25 %, so cutting the note there
    // is barely heard.
    const std::size_t length = Frames(decay * 6.0);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = At(i);
        // The 3 ms rise avoids a click at the start of the note.
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / decay);
        // Adds rather than assigns, so overlapping notes mix. The loop must not be empty because
        // of the modulo.
        loop[(first + i) % loop.size()] += gain * envelope * Tone(kTwoPi * hz * t, partials);
    }
}

std::vector<float> SynthSirenWail(double seconds) {
    // Starts at 500 Hz, peaks at 1400 Hz after 2 s and is back at 500 Hz after 4 s. The clip
    // length must be a multiple of this period, or the pitch would jump at the seam.
    auto hz = [](double t) { return 950.0 - 450.0 * std::cos(kTwoPi * t / 4.0); };
    return Finish(SweepLoop(seconds, hz, {1.0, 0.0, 0.3, 0.0, 0.15}), 0.8);
}

std::vector<float> SynthSirenYelp(double seconds) {
    // The wail's range swept in 0.3 s, so the 1.2 s clip holds exactly four sweeps.
    auto hz = [](double t) { return 950.0 - 450.0 * std::cos(kTwoPi * t / 0.3); };
    return Finish(SweepLoop(seconds, hz, {1.0, 0.0, 0.3, 0.0, 0.15}), 0.8);
}

// 55 Hz with firing pulses at 27.5 Hz: both fit the 2 s loop in whole cycles.
std::vector<float> SynthEngineHum(double seconds) {
    std::vector<double> out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = At(i);
        // Swings the loudness between 0.6 and 1.0.
        const double pulse = 0.8 + 0.2 * std::sin(kTwoPi * 27.5 * t);
        out[i] = pulse * Tone(kTwoPi * 55.0 * t, {1.0, 0.5, 0.35, 0.2, 0.0, 0.1});
    }
    return Finish(std::move(out), 0.7);
}

std::vector<float> SynthClick(double seconds) {
    Noise noise(0xC11C);
    std::vector<double> out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = At(i);
        // With a decay time of 4 ms the 40 ms clip ends at e^-10 of its level, so it needs no
        // fade-out.
        out[i] = (0.6 * std::sin(kTwoPi * 2200.0 * t) + 0.4 * noise.Next()) * std::exp(-t / 0.004);
    }
    return Finish(std::move(out), 0.8);
}

// Layers three parts that die away at different rates: filtered noise for the crunch, a short 60
// Hz thump, and two high sines that ring on longest.
std::vector<float> SynthCrash(double seconds) {
    Noise noise(0xC2A5);
    std::vector<double> out(Frames(seconds));
    double rumble = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = At(i);
        rumble += 0.25 * (noise.Next() - rumble);  // one-pole low-pass: crunch, not hiss
        const double thump = std::sin(kTwoPi * 60.0 * t) * std::exp(-t / 0.08);
        const double metal = 0.2 * std::sin(kTwoPi * 1230.0 * t) * std::exp(-t / 0.3) +
                             0.15 * std::sin(kTwoPi * 1870.0 * t) * std::exp(-t / 0.25);
        out[i] = 0.8 * rumble * std::exp(-t / 0.2) + thump + metal;
    }
    return Finish(std::move(out), 0.9);
}

std::vector<float> SynthHorn(double seconds) {
    std::vector<double> out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = At(i);
        const double chord =
            Tone(kTwoPi * 370.0 * t, {1.0, 0.5, 0.3}) + Tone(kTwoPi * 466.0 * t, {1.0, 0.5, 0.3});
        // The fade-out is tied to the clip's length, so the horn reaches silence just as the clip
        // ends.
        out[i] = chord * Fade(t, seconds, 0.01, 0.05);
    }
    return Finish(std::move(out), 0.8);
}

std::vector<float> SynthCoin(double seconds) {
    std::vector<double> out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = At(i);
        const double first = Tone(kTwoPi * 988.0 * t, {1.0, 0.3}) * Fade(t, 0.08, 0.003, 0.003);
        // The second note has its own clock, starting where the first note's window closes, so its
        // sine and attack both begin at zero.
        const double u = t - 0.08;
        const double second = u < 0.0 ? 0.0
                                      : Tone(kTwoPi * 1319.0 * u, {1.0, 0.3}) *
                                            std::min(1.0, u / 0.003) * std::exp(-u / 0.12);
        out[i] = first + second;
    }
    return Finish(std::move(out), 0.7);
}

std::vector<float> SynthTyping(double seconds) {
    Noise noise(0x7E7E);
    std::vector<double> out(Frames(seconds));
    // Uneven gaps, as a typist's are.
    for (double start : {0.0, 0.061, 0.118, 0.187, 0.244, 0.309, 0.362, 0.431}) {
        // Reset for each key stroke, while the noise generator runs on, so the strokes differ from
        // one another.
        double previous = 0.0;
        const std::size_t first = Frames(start);
        // The second condition stops a stroke at the end of the buffer; unlike AddNote, nothing
        // wraps round.
        for (std::size_t i = 0; i < Frames(0.012) && first + i < out.size(); ++i) {
            const double t = At(i);
            const double n = noise.Next();
            // The difference between neighbouring noise values favours high frequencies and gives
            // a sharp clack, the opposite of the low-pass in SynthCrash.
            const double clack = 0.7 * (n - previous) + 0.3 * std::sin(kTwoPi * 3100.0 * t);
            previous = n;
            out[first + i] += clack * std::exp(-t / 0.0025);
        }
    }
    return Finish(std::move(out), 0.6);
}

std::vector<float> SynthRing(double seconds) {
    std::vector<double> out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = At(i);
        // Two bursts, at 0 to 0.4 s and 0.6 to 1.0 s; the rest of the 2 s clip is the pause
        // between rings.
        const double gate = Fade(t, 0.4, 0.005, 0.005) + Fade(t - 0.6, 0.4, 0.005, 0.005);
        const double trill = 0.6 + 0.4 * std::sin(kTwoPi * 20.0 * t);
        out[i] = gate * trill * (std::sin(kTwoPi * 440.0 * t) + std::sin(kTwoPi * 480.0 * t));
    }
    return Finish(std::move(out), 0.6);
}

std::vector<float> SynthJingle(double seconds) {
    std::vector<double> out(Frames(seconds));
    const std::pair<double, double> notes[] = {
        {0.0, 523.25}, {0.12, 659.25}, {0.24, 783.99}, {0.36, 1046.5}};
    for (const auto& [start, hz] : notes) {
        // Notes start 0.12 s apart and each runs to the end of the clip, so they overlap into a
        // chord.
        for (std::size_t i = Frames(start); i < out.size(); ++i) {
            const double u = At(i) - start;
            out[i] +=
                Tone(kTwoPi * hz * u, {1.0, 0.25}) * std::min(1.0, u / 0.003) * std::exp(-u / 0.25);
        }
    }
    return Finish(std::move(out), 0.7);
}

std::vector<float> SynthWater(double seconds) {
    Noise noise(0x3A7E);
    std::vector<double> out(Frames(seconds));
    double fast = 0.0;
    double slow = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double n = noise.Next();
        // Two low-passes follow the same noise at different speeds. Subtracting the slow one from
        // the fast one removes the deep rumble as well as the harshest highs and leaves a band
        // between.
        fast += 0.15 * (n - fast);
        slow += 0.02 * (n - slow);
        // The 3 Hz swell makes three whole turns in the 1 s loop, so the level matches at the
        // seam.
        out[i] = (fast - slow) * (0.7 + 0.3 * std::sin(kTwoPi * 3.0 * At(i)));
    }
    return Finish(std::move(out), 0.5);
}

// C, A minor, F, G at 120 beats a minute: a bass note a beat, chord tones an eighth apart.
std::vector<float> SynthMusic(double seconds) {
    struct Chord {
        double bass;
        double tones[3];
    };
    const Chord chords[] = {{130.81, {261.63, 329.63, 392.00}},
                            {110.00, {220.00, 261.63, 329.63}},
                            {87.31, {174.61, 220.00, 261.63}},
                            {98.00, {196.00, 246.94, 293.66}}};
    std::vector<double> out(Frames(seconds));
    // Four bars of 2 s fill the 8 s that Music() asks for; changing one means changing the other.
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = chords[bar];
        for (int beat = 0; beat < 4; ++beat) {
            // The last bass note starts at 7.5 s and lasts 0.3 * 6 = 1.8 s, so its final 1.3 s
            // sound under the start of the loop.
            AddNote(out, bar * 2.0 + beat * 0.5, chord.bass, 0.3, 0.8, {1.0, 0.2});
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Goes up the chord and back down, twice a bar.
            const int order[] = {0, 1, 2, 1};
            AddNote(out, bar * 2.0 + eighth * 0.25, chord.tones[order[eighth % 4]], 0.15, 0.5,
                    {1.0, 0.3, 0.1});
        }
    }
    return Finish(std::move(out), 0.6);
}

// Each sound is one clip shared by every source that plays it: clips never change, and a city
// holds dozens of sources of the same few sounds. Its samples are made when first heard, so a
// run with no sound device never makes them.
template <std::vector<float> (*Synth)(double)>
std::shared_ptr<AudioClip> Shared(const char* name, double seconds) {
    // The static exists once per Synth function, so name and length count only on the first call.
    // It also keeps the clip alive when no source holds it.
    static const std::shared_ptr<AudioClip> clip = AudioClip::CreateLater(
        name, 1, AudioClipSynth::kFrequency, static_cast<int>(Frames(seconds)),
        [seconds] { return Synth(seconds); });
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipSynth::SirenWail() {
    return Shared<SynthSirenWail>("siren_wail", 4.0);
}

std::shared_ptr<AudioClip> AudioClipSynth::SirenYelp() {
    return Shared<SynthSirenYelp>("siren_yelp", 1.2);
}

std::shared_ptr<AudioClip> AudioClipSynth::EngineHum() {
    return Shared<SynthEngineHum>("engine_hum", 2.0);
}

std::shared_ptr<AudioClip> AudioClipSynth::Click() {
    return Shared<SynthClick>("click", 0.04);
}

std::shared_ptr<AudioClip> AudioClipSynth::Crash() {
    return Shared<SynthCrash>("crash", 1.0);
}

std::shared_ptr<AudioClip> AudioClipSynth::Horn() {
    return Shared<SynthHorn>("horn", 0.6);
}

std::shared_ptr<AudioClip> AudioClipSynth::Coin() {
    return Shared<SynthCoin>("coin", 0.4);
}

std::shared_ptr<AudioClip> AudioClipSynth::Typing() {
    return Shared<SynthTyping>("typing", 0.5);
}

std::shared_ptr<AudioClip> AudioClipSynth::Ring() {
    return Shared<SynthRing>("ring", 2.0);
}

std::shared_ptr<AudioClip> AudioClipSynth::Jingle() {
    return Shared<SynthJingle>("jingle", 1.2);
}

std::shared_ptr<AudioClip> AudioClipSynth::Water() {
    return Shared<SynthWater>("water", 1.0);
}

std::shared_ptr<AudioClip> AudioClipSynth::Music() {
    return Shared<SynthMusic>("music", 8.0);
}

namespace {

using Maker = std::shared_ptr<AudioClip> (*)();

// Holds functions rather than clips, so listing or searching the names creates no sound.
std::span<const std::pair<std::string_view, Maker>> Makers() {
    static const std::pair<std::string_view, Maker> makers[] = {
        {"siren_wail", AudioClipSynth::SirenWail},
        {"siren_yelp", AudioClipSynth::SirenYelp},
        {"engine_hum", AudioClipSynth::EngineHum},
        {"click", AudioClipSynth::Click},
        {"crash", AudioClipSynth::Crash},
        {"horn", AudioClipSynth::Horn},
        {"coin", AudioClipSynth::Coin},
        {"typing", AudioClipSynth::Typing},
        {"ring", AudioClipSynth::Ring},
        {"jingle", AudioClipSynth::Jingle},
        {"water", AudioClipSynth::Water},
        {"music", AudioClipSynth::Music}};
    return makers;
}

}  // namespace

const std::vector<std::string_view>& AudioClipSynth::Names() {
    // Built once, in table order. The views point at string literals and stay valid for the whole
    // run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& entry : Makers()) all.push_back(entry.first);
        return all;
    }();
    return names;
}

std::shared_ptr<AudioClip> AudioClipSynth::Make(std::string_view name) {
    for (const auto& [known, make] : Makers()) {
        // Names must match exactly, including case. Repeated calls return the same clip, since the
        // method found goes through Shared.
        if (known == name) return make();
    }
    Debug::LogError("AudioClipSynth: no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

void AudioClipSynth::RegisterResources(std::string_view prefix) {
    for (std::string_view name : Names()) {
        // With the default prefix, "horn" is registered as "audio/horn". The loader keeps the bare
        // name, which is what Make looks up.
        Resources::RegisterAsset<AudioClip>(std::string(prefix) + std::string(name),
                                            [name] { return Make(name); });
    }
}

}  // namespace engine
