/*
 * Scalar maths shared by the vector, quaternion and matrix code. The functions keep no state, and
 * the angle helpers build on Repeat and DeltaAngle to take the short way round.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the game's conventions: angles in degrees unless a name says radians.
namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not a rounding tolerance.
inline constexpr float Epsilon = 1.17549435e-38f;

// If lo exceeds hi the result is hi; a NaN passes through.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// An empty range returns 0 and avoids dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values: near 1000 it is about 0.001. The second term lets two
    // zeros compare equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Using floor wraps negatives upwards, so Repeat(-30, 360) is 330, where fmod would give -30.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// Shortest signed difference from `current` to `target`, in -180..180 degrees.
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // becomes -20 below.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot and jitter around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Critically damped spring towards `target`; `velocity` carries the smoothing state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

}  // namespace Mathf
}  // namespace engine
