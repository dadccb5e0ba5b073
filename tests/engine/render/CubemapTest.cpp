/*
 * Checks that a cubemap's direction lookup and its texel layout agree, and that a built gradient
 * puts its colours at the right heights.
 */
#include "engine/render/Cubemap.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Cubemap, SamplingADirectionFindsTheTexelItCameFrom) {
    Cubemap cube(4);
    for (int f = 0; f < 6; ++f) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Face, x and y each get a colour channel of their own, so the 96 texels all
                // differ and a match proves the exact texel was found. Face 5 gives 200, still
                // within a byte.
                cube.SetPixel(static_cast<CubemapFace>(f), x, y,
                              Color::FromBytes(f * 40, x * 60, y * 60));
            }
        }
    }
    for (int f = 0; f < 6; ++f) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const auto face = static_cast<CubemapFace>(f);
                EXPECT_EQ(cube.Sample(Cubemap::TexelDirection(face, 4, x, y)),
                          cube.GetPixel(face, x, y))
                    << f << " " << x << " " << y;
            }
        }
    }
}

TEST(Cubemap, GradientRunsFromGroundToZenith) {
    auto cube = Cubemap::Gradient(16, Color::blue(), Color::white(), Color::black());
    EXPECT_GT(cube->Sample(Vector3::up()).b, 0.9f);
    EXPECT_LT(cube->Sample(Vector3::up()).r, 0.1f);
    EXPECT_LT(cube->Sample(Vector3::down()).b, 0.05f);
    // Just above the horizon. Red is what tells white from the blue zenith here.
    const Color level = cube->Sample(Vector3(1, 0.01f, 0));
    EXPECT_GT(level.r, 0.7f);
}

}  // namespace
}  // namespace engine
