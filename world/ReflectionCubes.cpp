/*
 * Turns a style number into a small gradient cubemap by looking up three colours in a fixed table,
 * and names the result after the number and the style, as in "cuberenderer0 sky".
 */
#include "world/ReflectionCubes.h"

#include <string>

#include "engine/core/Debug.h"

namespace city {

namespace {

struct Gradient {
    const char* name;
    engine::Color zenith, horizon, ground;
};

// The row index is the style number, and row 0 doubles as the fallback. Change kCount together
// with the rows: an unfilled row would have a null name, which Make appends to a string.
const Gradient kStyles[ReflectionCubes::kCount] = {
    {"sky", {0.30f, 0.50f, 0.85f}, {0.85f, 0.90f, 0.95f}, {0.30f, 0.30f, 0.28f}},
    {"sunset", {0.25f, 0.20f, 0.45f}, {1.00f, 0.60f, 0.30f}, {0.20f, 0.15f, 0.15f}},
    {"studio", {0.95f, 0.95f, 0.95f}, {0.55f, 0.55f, 0.58f}, {0.10f, 0.10f, 0.10f}},
    {"chrome", {1.00f, 1.00f, 1.00f}, {0.20f, 0.22f, 0.25f}, {0.85f, 0.85f, 0.85f}},
    {"gold", {1.00f, 0.90f, 0.55f}, {0.75f, 0.55f, 0.20f}, {0.25f, 0.18f, 0.08f}},
};

}  // namespace

std::shared_ptr<engine::Cubemap> ReflectionCubes::Make(int n) {
    if (n < 0 || n >= kCount) {
        engine::Debug::LogWarning("ReflectionCubes: no style " + std::to_string(n) +
                                  ", using style 0");
        n = 0;
    }
    const Gradient& g = kStyles[n];
    auto cube = engine::Cubemap::Gradient(kSize, g.zenith, g.horizon, g.ground);
    cube->SetName(std::string("cuberenderer") + std::to_string(n) + " " + g.name);
    return cube;
}

}  // namespace city
