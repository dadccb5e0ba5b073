#include "world/TerrainShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr float kRimStart = 1560.0f;  // the rim rises from here to the map's edge
constexpr float kRimHeight = 14.0f;
constexpr float kShallowWidth = 10.0f;  // from the shore to the full depth

float SmoothStep(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float TerrainShape::Height(float x, float z) const {
    float h = layout_.groundY;
    const float edge = std::max(std::fabs(x), std::fabs(z));
    h += kRimHeight * SmoothStep((edge - kRimStart) / (CityLayout::kMapHalfSize - kRimStart));
    const Hill& hill = layout_.hill;
    const float d = PlaneGeometry::FlatDistance({x, 0.0f, z}, hill.center);
    if (d < hill.radius)
        h += hill.height * 0.5f * (1.0f + std::cos(engine::Mathf::PI * d / hill.radius));
    return WaterProfile(h, layout_.WaterDistance(x, z));
}

// The bank falls from the ground to the water surface at the shore, then to the bed a little
// way out, so the shore line is where the water volumes begin.
float TerrainShape::WaterProfile(float ground, float waterDistance) const {
    const River& river = layout_.river;
    if (waterDistance >= river.bankWidth) return ground;
    if (waterDistance >= 0.0f) {
        return engine::Mathf::Lerp(river.surfaceY, ground,
                                   SmoothStep(waterDistance / river.bankWidth));
    }
    return engine::Mathf::Lerp(river.surfaceY, river.bedY,
                               SmoothStep(-waterDistance / kShallowWidth));
}

void TerrainShape::Fill(CityLayout& layout, int resolution) {
    const float size = 2.0f * CityLayout::kMapHalfSize;
    layout.terrain =
        HeightGrid({-CityLayout::kMapHalfSize, -CityLayout::kMapHalfSize}, size, resolution);
    const TerrainShape shape(layout);
    for (int k = 0; k < layout.terrain.resolution(); ++k) {
        for (int i = 0; i < layout.terrain.resolution(); ++i) {
            const engine::Vector2 p = layout.terrain.SamplePosition(i, k);
            layout.terrain.SetSample(i, k, shape.Height(p.x, p.y));
        }
    }
}

}  // namespace city
