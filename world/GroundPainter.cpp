/*
 * Fills the layout's ground map by painting one layer over another, so the order of the passes
 * decides what shows where they overlap. Each pass hands a bounding box to a shared cell loop and,
 * where its shape is not a box, tests the cell centres itself. The river, roads, junctions, blocks
 * and terrain heights are read from the same layout and must be in place before painting starts.
 */
#include "world/GroundPainter.h"

#include <algorithm>
#include <cmath>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr float kRimStart = 1600.0f;
constexpr float kSandBeyondBank = 6.0f;

}  // namespace

template <class F>
void GroundPainter::ForCells(float x0, float z0, float x1, float z1, F&& paint) {
    // Visits the cells from the one holding the low corner to the one holding the high corner. A
    // centre can therefore lie up to half a cell outside the box, and a box beyond the map still
    // reaches the nearest edge cells.
    GroundMap& g = layout_.ground;
    const int i0 = g.CellIndexX(x0), i1 = g.CellIndexX(x1);
    const int k0 = g.CellIndexZ(z0), k1 = g.CellIndexZ(z1);
    for (int k = k0; k <= k1; ++k) {
        for (int i = i0; i <= i1; ++i) {
            const engine::Vector2 c = g.CellCenter(i, k);
            paint(i, k, c.x, c.y);
        }
    }
}

void GroundPainter::PaintRim() {
    const float e = CityLayout::kMapHalfSize;
    ForCells(-e, -e, e, e, [&](int i, int k, float x, float z) {
        // The larger of the two axis distances makes the rim a square frame rather than a ring.
        if (std::max(std::fabs(x), std::fabs(z)) > kRimStart)
            layout_.ground.SetCell(i, k, GroundLayer::Dirt);
    });
}

void GroundPainter::PaintDirt() {
    for (const DirtPatch& d : layout_.dirtPatches) {
        ForCells(d.center.x - d.radius, d.center.z - d.radius, d.center.x + d.radius,
                 d.center.z + d.radius, [&](int i, int k, float x, float z) {
                     if (PlaneGeometry::FlatDistance({x, 0, z}, d.center) <= d.radius) {
                         layout_.ground.SetCell(i, k, GroundLayer::Dirt);
                     }
                 });
    }
}

void GroundPainter::PaintSand() {
    const River& r = layout_.river;
    // The box grows from the centreline, so it has to include the half width that the distance
    // test below leaves out.
    const float reach = r.halfWidth + r.bankWidth + kSandBeyondBank;
    float x0 = r.basinMin.x - reach, x1 = r.basinMax.x + reach;
    float z0 = r.basinMin.y - reach, z1 = r.basinMax.y + reach;
    for (const engine::Vector3& p : r.centerline) {
        x0 = std::min(x0, p.x - reach);
        x1 = std::max(x1, p.x + reach);
        z0 = std::min(z0, p.z - reach);
        z1 = std::max(z1, p.z + reach);
    }
    ForCells(x0, z0, x1, z1, [&](int i, int k, float x, float z) {
        if (layout_.WaterDistance(x, z) < r.bankWidth + kSandBeyondBank) {
            layout_.ground.SetCell(i, k, GroundLayer::Sand);
        }
    });
}

void GroundPainter::PaintRoads() {
    for (const Road& road : layout_.roads) {
        const float half = road.outerHalfWidth();
        const auto& c = road.centerline;
        for (size_t s = 0; s + 1 < c.size(); ++s) {
            const engine::Vector3 a = c[s], b = c[s + 1];
            ForCells(std::min(a.x, b.x) - half, std::min(a.z, b.z) - half,
                     std::max(a.x, b.x) + half, std::max(a.z, b.z) + half,
                     [&](int i, int k, float x, float z) {
                         if (PlaneGeometry::DistanceToSegment(x, z, a, b) > half) return;
                         // Under a bridge, ground more than 0.5 m below groundY keeps its earlier
                         // layer. Bridge ends near ground level still get road.
                         if (layout_.BridgeAt(x, z) >= 0 &&
                             layout_.TerrainHeightAt(x, z) < layout_.groundY - 0.5f) {
                             return;
                         }
                         layout_.ground.SetCell(i, k, GroundLayer::Road);
                     });
        }
    }
}

void GroundPainter::PaintJunctions() {
    for (const Junction& j : layout_.junctions) {
        // The disc is widened to the widest road that meets here: radius 8 with an outer half
        // width of 11 paints 11 m, leaving no unpainted corners between the arms.
        float r = j.radius;
        for (int road : j.roads) r = std::max(r, layout_.roads[road].outerHalfWidth());
        ForCells(j.position.x - r, j.position.z - r, j.position.x + r, j.position.z + r,
                 [&](int i, int k, float x, float z) {
                     if (PlaneGeometry::FlatDistance({x, 0, z}, j.position) <= r) {
                         layout_.ground.SetCell(i, k, GroundLayer::Road);
                     }
                 });
    }
}

void GroundPainter::PaintParking() {
    for (const Block& b : layout_.blocks) {
        if (b.use != BlockUse::Parking) continue;
        ForCells(b.min.x, b.min.y, b.max.x, b.max.y, [&](int i, int k, float, float) {
            layout_.ground.SetCell(i, k, GroundLayer::Road);
        });
    }
}

void GroundPainter::Paint(int resolution) {
    // Starts from a fresh map, so earlier cells are lost and a repeated call does not build up.
    layout_.ground = GroundMap({-CityLayout::kMapHalfSize, -CityLayout::kMapHalfSize},
                               2.0f * CityLayout::kMapHalfSize, resolution, GroundLayer::Grass);
    PaintRim();
    PaintDirt();
    PaintSand();
    PaintRoads();
    PaintJunctions();
    PaintParking();
}

}  // namespace city
