#include "autoplay/OpenGround.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr int unitsPerMetre = 8;
constexpr int straightStep = 16;  // a cell, in eighths of a metre
constexpr int diagonalStep = 23;  // a cell's diagonal
constexpr float half = 0.5f * OpenGround::cellSize;
constexpr float halfDiagonal = 1.41421356f * half;  // a cell centre's reach to its corners
constexpr float trunkRadius = 0.3f;
constexpr float parkedWidth = 2.2f, parkedLength = 5.0f;
constexpr float bridgeApron = 6.0f;  // m around a deck where only its road is driven
constexpr float deckMargin = 2.5f;   // m beyond the kerb: the pavements, on the deck

// The road of a bridge, where it runs down the bank to the deck.
bool OnBridgeRoad(const city::CityLayout& city, const Vector3& c) {
    const int road = city.RoadAt(c.x, c.z, deckMargin);
    return road >= 0 && city.roads[road].bridge >= 0;
}

}  // namespace

OpenGround::OpenGround(const city::CityLayout& city, float halfSize)
    : halfSize_(halfSize),
      cells_(static_cast<int>(std::ceil(2.0f * halfSize / cellSize))),
      clearance_(static_cast<std::size_t>(cells_) * cells_, 255) {
    BlockGround(city);
    BlockBridgeSides(city);
    BlockScenery(city);
    SpreadDistances();
}

const OpenGround& OpenGround::Of(const city::CityLayout& city) {
    static const city::CityLayout* madeFor = nullptr;
    static std::unique_ptr<OpenGround> ground;
    if (madeFor != &city) {
        ground = std::make_unique<OpenGround>(city, city::CityLayout::kMapHalfSize);
        madeFor = &city;
    }
    return *ground;
}

Vector3 OpenGround::Centre(int i, int k) const {
    return {-halfSize_ + (i + 0.5f) * cellSize, 0.0f, -halfSize_ + (k + 0.5f) * cellSize};
}

float OpenGround::Clearance(float x, float z) const {
    const int i = static_cast<int>(std::floor((x + halfSize_) / cellSize));
    const int k = static_cast<int>(std::floor((z + halfSize_) / cellSize));
    if (i < 0 || k < 0 || i >= cells_ || k >= cells_) return 0.0f;
    // From one centre to another: the obstacle's edge may lie up to half a cell nearer.
    return std::max(static_cast<float>(clearance_[Index(i, k)]) / unitsPerMetre - half, 0.0f);
}

template <typename Inside>
void OpenGround::BlockArea(float minX, float minZ, float maxX, float maxZ, Inside inside) {
    const auto cell = [&](float v) {
        return std::clamp(static_cast<int>(std::floor((v + halfSize_) / cellSize)), 0, cells_ - 1);
    };
    for (int k = cell(minZ - half); k <= cell(maxZ + half); ++k)
        for (int i = cell(minX - half); i <= cell(maxX + half); ++i)
            if (inside(Centre(i, k))) Block(i, k);
}

// A cell is blocked when its centre lies on the obstacle; thin ones (a trunk, a wall) grow by
// half a cell's diagonal so that none slips between the centres.
void OpenGround::BlockScenery(const city::CityLayout& city) {
    for (const city::Building& b : city.buildings) {
        const float hx = 0.5f * b.size.x, hz = 0.5f * b.size.z;
        BlockArea(b.base.x - hx, b.base.z - hz, b.base.x + hx, b.base.z + hz,
                  [&](const Vector3& c) {
                      return std::fabs(c.x - b.base.x) <= hx && std::fabs(c.z - b.base.z) <= hz;
                  });
    }
    for (const city::Wall& w : city.walls) {
        const float reach = 0.5f * w.thickness + halfDiagonal;
        BlockArea(std::min(w.start.x, w.end.x) - reach, std::min(w.start.z, w.end.z) - reach,
                  std::max(w.start.x, w.end.x) + reach, std::max(w.start.z, w.end.z) + reach,
                  [&](const Vector3& c) {
                      return PlaneGeometry::DistanceToSegment(c.x, c.z, w.start, w.end) <= reach;
                  });
    }
    const auto trunk = [&](const city::Tree& t) {
        const float reach = trunkRadius + halfDiagonal;
        BlockArea(
            t.base.x - reach, t.base.z - reach, t.base.x + reach, t.base.z + reach,
            [&](const Vector3& c) { return PlaneGeometry::FlatDistance(c, t.base) <= reach; });
    };
    for (const city::Tree& t : city.trees) trunk(t);
    for (const city::Tree& t : city.countryTrees) trunk(t);
    const auto box = [&](const city::Pose& pose, float width, float length) {
        const float reach = 0.5f * std::hypot(width, length) + half;
        const Vector3 size{width, 0.0f, length};
        const Vector3& p = pose.position;
        BlockArea(p.x - reach, p.z - reach, p.x + reach, p.z + reach, [&](const Vector3& c) {
            return PlaneGeometry::InsideBox(c.x, c.z, p, size, pose.yaw);
        });
    };
    for (const city::ParkedCar& car : city.parkedCars) box(car.pose, parkedWidth, parkedLength);
    // A ramp throws a car into the air: it is kept off as if it stood up.
    for (const city::Ramp& ramp : city.ramps) {
        const Vector3 middle = ramp.pose.position + ramp.pose.forward() * (0.5f * ramp.length);
        box({middle, ramp.pose.yaw}, ramp.width, ramp.length);
    }
}

// Water with its banks, and slopes: everything but the decks of the bridges over them.
void OpenGround::BlockGround(const city::CityLayout& city) {
    // The water lies within the river's bounds and the basin's; elsewhere it need not be asked.
    const float reach = city.river.halfWidth + waterMargin + cellSize;
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (const Vector3& p : city.river.centerline) {
        minX = std::min(minX, p.x - reach), maxX = std::max(maxX, p.x + reach);
        minZ = std::min(minZ, p.z - reach), maxZ = std::max(maxZ, p.z + reach);
    }
    const engine::Vector2 &lo = city.river.basinMin, &hi = city.river.basinMax;
    const auto nearWater = [&](const Vector3& c) {
        const bool river = c.x >= minX && c.x <= maxX && c.z >= minZ && c.z <= maxZ;
        const float m = waterMargin + cellSize;
        const bool basin = c.x >= lo.x - m && c.x <= hi.x + m && c.z >= lo.y - m && c.z <= hi.y + m;
        return river || basin;
    };
    // Neighbouring cells share the heights on their common edge, so each is asked once.
    std::vector<float> below(cells_), above(cells_), across(cells_ + 1);
    for (int i = 0; i < cells_; ++i) {
        const Vector3 c = Centre(i, 0);
        below[i] = city.TerrainHeightAt(c.x, c.z + half);
        Block(i, 0);
    }
    for (int k = 1; k < cells_; ++k) {
        for (int i = 0; i < cells_; ++i) {
            const Vector3 c = Centre(i, k);
            above[i] = city.TerrainHeightAt(c.x, c.z + half);
            across[i] = city.TerrainHeightAt(c.x - half, c.z);
        }
        const Vector3 last = Centre(cells_ - 1, k);
        across[cells_] = city.TerrainHeightAt(last.x + half, last.z);
        BlockRow(city, k, below, above, across, nearWater);
        std::swap(below, above);
    }
}

template <typename NearWater>
void OpenGround::BlockRow(const city::CityLayout& city, int k, const std::vector<float>& below,
                          const std::vector<float>& above, const std::vector<float>& across,
                          NearWater nearWater) {
    for (int i = 0; i < cells_; ++i) {
        const Vector3 c = Centre(i, k);
        if (i == 0 || i == cells_ - 1 || k == cells_ - 1) {
            Block(i, k);
            continue;
        }
        const float rise = std::hypot(across[i + 1] - across[i], above[i] - below[i]) / cellSize;
        const bool wet = nearWater(c) && city.WaterDistance(c.x, c.z) < waterMargin;
        if ((rise > steepSlope || wet) && city.BridgeAt(c.x, c.z) < 0 && !OnBridgeRoad(city, c))
            Block(i, k);
    }
}

// A deck stands above the water and the banks: a car gets on it along its road only.
void OpenGround::BlockBridgeSides(const city::CityLayout& city) {
    for (const city::Bridge& b : city.bridges) {
        const Vector3 size{b.size.x + 2.0f * bridgeApron, 0.0f, b.size.z + 2.0f * bridgeApron};
        const float reach = 0.5f * std::hypot(size.x, size.z);
        BlockArea(b.center.x - reach, b.center.z - reach, b.center.x + reach, b.center.z + reach,
                  [&](const Vector3& c) {
                      return PlaneGeometry::InsideBox(c.x, c.z, b.center, size, b.yaw) &&
                             city.RoadAt(c.x, c.z, deckMargin) != b.road;
                  });
    }
}

// Distances from the blocked cells, in two sweeps over the grid (a chamfer distance: within a
// few per cent of the straight-line one, which is all a driver's eye gives).
void OpenGround::SpreadDistances() {
    const auto relax = [&](std::size_t at, int i2, int k2, int step) {
        if (i2 < 0 || k2 < 0 || i2 >= cells_ || k2 >= cells_) return;
        const int via = clearance_[Index(i2, k2)] + step;
        if (via < clearance_[at]) clearance_[at] = static_cast<std::uint8_t>(via);
    };
    for (int k = 0; k < cells_; ++k) {
        for (int i = 0; i < cells_; ++i) {
            const std::size_t at = Index(i, k);
            relax(at, i - 1, k, straightStep);
            relax(at, i, k - 1, straightStep);
            relax(at, i - 1, k - 1, diagonalStep);
            relax(at, i + 1, k - 1, diagonalStep);
        }
    }
    for (int k = cells_ - 1; k >= 0; --k) {
        for (int i = cells_ - 1; i >= 0; --i) {
            const std::size_t at = Index(i, k);
            relax(at, i + 1, k, straightStep);
            relax(at, i, k + 1, straightStep);
            relax(at, i + 1, k + 1, diagonalStep);
            relax(at, i - 1, k + 1, diagonalStep);
        }
    }
}
