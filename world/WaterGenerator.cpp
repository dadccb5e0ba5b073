/*
 * Lays the river's course as points along a sum of two sine waves, then covers it and the basin
 * with boxes. LayRiver sets the levels and centerline that MakeVolumes reads, and the bridges must
 * be in the layout before MakeVolumes so that they can be linked. LayRiver can be repeated, but
 * MakeVolumes appends to the layout and belongs there once.
 */
#include "world/WaterGenerator.h"

#include <algorithm>
#include <cmath>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr float kRiverStep = 40.0f;
constexpr int kSegmentsPerVolume = 2;
constexpr float kVolumeOverlap = 8.0f;  // consecutive boxes overlap, so the bends have no gaps

// The waves add at most 100 either way, so z stays within 280 to 480, inside the basin's 270 to
// 560.
float RiverZ(float x) {
    const float u = x + 1700.0f;
    return 380.0f + 70.0f * std::sin(u / 430.0f) + 30.0f * std::sin(u / 170.0f);
}

}  // namespace

void WaterGenerator::LayRiver() {
    River& river = layout_.river;
    river.surfaceY = layout_.groundY - 3.0f;
    river.bedY = layout_.groundY - 10.0f;
    river.basinMin = {860.0f, 270.0f};
    river.basinMax = {1720.0f, 560.0f};
    river.centerline.clear();
    // The last point falls at x = 880, which is 20 past the basin's west edge, so river and basin
    // overlap.
    for (float x = -1720.0f; x <= 900.0f + 0.5f; x += kRiverStep) {
        river.centerline.push_back({x, river.surfaceY, RiverZ(x)});
    }
}

void WaterGenerator::AddVolume(const engine::Vector3& a, const engine::Vector3& b) {
    const River& river = layout_.river;
    WaterVolume v;
    v.id = static_cast<int>(layout_.waterVolumes.size());
    // The extra 1 takes the box below the bed while its top stays at the surface: with the ground
    // at 0 it spans -3 to -11.
    const float depth = river.surfaceY - river.bedY + 1.0f;
    v.center = {0.5f * (a.x + b.x), river.surfaceY - 0.5f * depth, 0.5f * (a.z + b.z)};
    v.size = {2.0f * river.halfWidth, depth, PlaneGeometry::FlatDistance(a, b) + kVolumeOverlap};
    v.yaw = PlaneGeometry::YawOf(b - a);
    layout_.waterVolumes.push_back(v);
}

// Tests points every 2 along the bridge's centre line, 16 of them for a length of 30. Only x and z
// count, not the deck's height or width.
bool WaterGenerator::Crosses(const Bridge& bridge, const WaterVolume& volume) const {
    const engine::Vector3 along = PlaneGeometry::Forward(bridge.yaw);
    for (float s = -0.5f * bridge.size.z; s <= 0.5f * bridge.size.z; s += 2.0f) {
        const engine::Vector3 p = bridge.center + along * s;
        if (PlaneGeometry::InsideBox(p.x, p.z, volume.center, volume.size, volume.yaw)) return true;
    }
    return false;
}

void WaterGenerator::MakeVolumes() {
    const River& river = layout_.river;
    const auto& line = river.centerline;
    for (size_t i = 0; i + 1 < line.size(); i += kSegmentsPerVolume) {
        // The min shortens the last box when the segments don't divide evenly: the 66 points give
        // 33 boxes, the last from point 64 to 65.
        AddVolume(line[i], line[std::min(i + kSegmentsPerVolume, line.size() - 1)]);
    }
    WaterVolume basin;
    // The id is the volume's position in the list, as in AddVolume, and the builder indexes by it.
    basin.id = static_cast<int>(layout_.waterVolumes.size());
    const float depth = river.surfaceY - river.bedY + 1.0f;
    basin.center = {0.5f * (river.basinMin.x + river.basinMax.x), river.surfaceY - 0.5f * depth,
                    0.5f * (river.basinMin.y + river.basinMax.y)};
    basin.size = {river.basinMax.x - river.basinMin.x, depth, river.basinMax.y - river.basinMin.y};
    layout_.waterVolumes.push_back(basin);
    for (Bridge& b : layout_.bridges) {
        for (const WaterVolume& v : layout_.waterVolumes) {
            if (Crosses(b, v)) b.waterVolumes.push_back(v.id);
        }
    }
}

}  // namespace city
