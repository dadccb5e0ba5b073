#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}

// Small helpers shared by the whole game. Random draws come from the one seeded generator.
class Utils {
public:
    Utils() = delete;

    // Uniform integer in [0, max); 0 when max <= 0.
    static int nbRandom(int max);
    // -1 or +1 with equal chance.
    static int nbRandomSens();
    // total + gain, held at the int range instead of wrapping (a coin total near the maximum).
    static int AddSaturated(int total, int gain);
    // Ground-plane Manhattan distance (height ignored): cheap enough for per-object culling.
    static float DistanceFast(const engine::Vector3& a, const engine::Vector3& b) {
        return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
    }
    // The component chosen by the quality preset: x low, y normal, z high.
    static float QualityToV3(const engine::Vector3& v);
    // A follow step (not a new value): a 1/InverseSpeed share of the gap, 0 once it is tiny.
    static float DividedFollowStep(float current, float target, float InverseSpeed);
    static engine::Vector3 SmoothVector(const engine::Vector3& current,
                                        const engine::Vector3& target, float InverseSpeed);
    // "mm:ss", truncated, at least two digits each; a negative or broken time shows as 00:00.
    static std::string FormatSeconds(float elapsed);
    // Digit groups of three separated by a space: 1 234 567.
    static std::string FormatSpaceNumber(int number);
    static engine::Color DarkFromColor(const engine::Color& c1, float coef);
    // Each new particle of `particles` takes a random colour between c1 and c2.
    static void RandomFrom2Color(engine::ParticleSystem* particles, const engine::Color& c1,
                                 const engine::Color& c2);
    // Smoke, spray and crash effects are switched through these; a missing system is ignored.
    static void EnableEmission(engine::ParticleSystem* particles, bool enabled);
    static void SetEmissionRate(engine::ParticleSystem* particles, float rate);
    // The debug log line: seconds since start, " : ", the message. Callers check Config::DEBUG.
    static void Log(std::string_view msg);
};
