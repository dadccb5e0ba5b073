/*
 * Converts float colours to four-byte texels and back, clamping and rounding on the way in, so a
 * trip through From and ToColor loses detail finer than 1/255.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// One texel as stored in textures: four 8-bit channels.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    static Color32 From(const Color& c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Color32& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

private:
    static std::uint8_t ToByte(float v) {
        if (!(v > 0.0f)) return 0;  // also NaN, which would make the rounding undefined
        // Clamping comes before scaling, so 1.5 becomes 255 instead of overflowing the byte; 0.2
        // gives 0.2 * 255 = 51.
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};

}  // namespace engine
