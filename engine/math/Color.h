/*
 * A small value type for colours, with named constants, blending, tinting and conversion from
 * bytes. Arithmetic treats alpha like the other channels and does not clamp, so products can leave
 * 0..1.
 */
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// Four float channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color is black and not clear.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Matches FromBytes(255, 235, 4), a warmer tone than pure red plus green.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color Lerp(const Color& a, const Color& b, float t) {
        // Keeps the blend between the two ends; t = 1.5 gives b.
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // 8-bit channels, as stored in textures.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        // Dividing by 255 and not 256 makes a full byte exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // Fades as well as darkens, since alpha is scaled too.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace engine
