/*
 * Stateless helpers for random draws, saturated sums, smoothing, text formatting, colours and
 * particle switches. The text helpers do their arithmetic on whole numbers, with the input bounded
 * or widened beforehand so that no step overflows. The particle helpers accept null and then do
 * nothing.
 */
#include "core/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Pads but does not cut: 5 gives "05" and 123 gives "123", so long times keep all their minutes.
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

int Utils::nbRandom(int max) {
    return engine::Random::Range(0, max);
}

int Utils::nbRandomSens() {
    // The upper bound is exclusive, so the draw is 0 or 1, mapped to -1 and +1.
    return engine::Random::Range(0, 2) == 0 ? -1 : 1;
}

int Utils::AddSaturated(int total, int gain) {
    // Added in 64 bits, where two ints cannot overflow: 2147483600 + 100 is 2147483700, then held
    // at 2147483647.
    const long long sum = static_cast<long long>(total) + gain;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

float Utils::QualityToV3(const engine::Vector3& v) {
    if (Config::Quality == -1) return v.x;
    if (Config::Quality == 0) return v.y;
    // Any preset other than -1 and 0 ends here, including a stored value outside the known range.
    return v.z;
}

float Utils::DividedFollowStep(float current, float target, float InverseSpeed) {
    const float gap = target - current;
    // A gap of 10 with InverseSpeed 5 gives a step of 2, the next one 1.6, so the approach slows
    // down as it nears. InverseSpeed must not be 0.
    return std::fabs(gap) >= 0.001f ? gap / InverseSpeed : 0.0f;
}

engine::Vector3 Utils::SmoothVector(const engine::Vector3& current, const engine::Vector3& target,
                                    float InverseSpeed) {
    // Adds the steps to the current position, so this returns a new value. Each axis stops by
    // itself once its own gap is below 0.001.
    return {current.x + DividedFollowStep(current.x, target.x, InverseSpeed),
            current.y + DividedFollowStep(current.y, target.y, InverseSpeed),
            current.z + DividedFollowStep(current.z, target.z, InverseSpeed)};
}

std::string Utils::FormatSeconds(float elapsed) {
    // A countdown that overshoots below zero must not show "00:-1"; the cap keeps the cast
    // to int defined (it is still over 3.5 million minutes).
    constexpr float maxSeconds = 2.0e7f;
    const float clamped =
        std::isfinite(elapsed) ? engine::Mathf::Clamp(elapsed, 0.0f, maxSeconds) : 0.0f;
    // 75.5 seconds are 7550 hundredths: 7550 / 6000 is 1 minute and the remaining 1550 / 100 is
    // 15, giving "01:15". At the cap this is 2000000000, still within int.
    const int hundredths = static_cast<int>(clamped * 100.0f);
    return TwoDigits(hundredths / 6000) + ":" + TwoDigits(hundredths % 6000 / 100);
}

std::string Utils::FormatSpaceNumber(int number) {
    // Widened first because the lowest int has no positive counterpart in int.
    const long long value = number;
    std::string digits = std::to_string(std::llabs(value));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets a space with 6 and with 3 left. The test
        // on i keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

engine::Color Utils::DarkFromColor(const engine::Color& c1, float coef) {
    // The result is opaque whatever the alpha of c1, and a coef above 1 brightens up to the limit
    // of 1.
    return {engine::Mathf::Clamp01(c1.r * coef), engine::Mathf::Clamp01(c1.g * coef),
            engine::Mathf::Clamp01(c1.b * coef), 1.0f};
}

void Utils::RandomFrom2Color(engine::ParticleSystem* particles, const engine::Color& c1,
                             const engine::Color& c2) {
    if (particles) particles->SetStartColorRandomBetween(c1, c2);
}

void Utils::EnableEmission(engine::ParticleSystem* particles, bool enabled) {
    if (particles) particles->SetEmissionEnabled(enabled);
}

void Utils::SetEmissionRate(engine::ParticleSystem* particles, float rate) {
    if (particles) particles->SetRateOverTime(rate);
}

void Utils::Log(std::string_view msg) {
    engine::Debug::Log(engine::Trace::FormatNumber(engine::Time::realtimeSinceStartup()) + " : " +
                       std::string(msg));
}
