/*
 * Three- and two-component vectors used for positions, directions and screen points. Operators
 * return new values, and the compound ones are built on them. Helpers that need a direction go
 * through normalized or a length test, so near-zero vectors give a defined result instead of a
 * division by zero. The larger functions are only declared here.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Left-handed, y up, z forward: the coordinate frame of every scene.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison without tolerance; a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }
    // Index 0 is x and 1 is y; other values reach z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Saves the square root when lengths are only compared; compare it with the squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Returns zero() for lengths up to 1e-5, and Quaternion tests for exactly that value to detect
    // a missing direction.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, since swapping a and b flips the result. Cross(up(), forward()) is
    // right(). Parallel inputs give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The part of v along onNormal, which need not be unit length because d divides out its
    // square. For (3, 4, 0) onto (2, 0, 0) the factor is 6 / 4, giving (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float d = Dot(onNormal, onNormal);
        return d < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / d);
    }
    // What remains after removing the part along the normal; a near-zero normal removes nothing
    // and returns v.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float m = v.magnitude();
        // Shortens without turning: (3, 4, 0) with limit 2.5 is scaled by 0.5 to (1.5, 2, 0). The
        // test for m > 0 keeps a negative limit from dividing by zero.
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
    // Steps in a straight line by at most maxDelta and lands exactly on the target when it is in
    // reach. A negative maxDelta moves away from it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        return m <= maxDelta || m == 0.0f ? target : current + d / m * maxDelta;
    }
    // Unsigned angle between two directions, in degrees.
    // Turns `a` towards `b` about the origin by the share `t` (0..1) of the angle between them,
    // its length going linearly from |a| to |b|, as a camera swings round a car at the origin.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // From 0 to 180 and the same with the arguments swapped; lengths do not matter, but a
    // near-zero vector gives 0.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle from `from` to `to` in degrees, signed by which side of `axis` their cross product lies.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Moves current towards target with a soft start and stop. The caller must keep one velocity
    // per smoothed value and pass it back unchanged; a fresh zero each call would lose the
    // built-up speed. Smaller smoothTime follows faster, with a floor of 0.0001.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// Lets the number stand on the left, as in 2.0f * v.
inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Planar counterpart for touch positions and rectangles, with exact comparison as in Vector3.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // Clamped, so t outside 0..1 returns an end point and does not extrapolate.
        return a + (b - a) * Mathf::Clamp01(t);
    }
};

}  // namespace engine
