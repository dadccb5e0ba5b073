#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace city {
class CityLayout;
}

// The city as its map shows it to a driver who would leave the road: for every patch of ground
// a couple of metres across, how far it is from the nearest thing a car would hit or could not
// drive on (a building, a wall, a tree trunk, a parked car or ramp, water and its banks, the
// sides of a bridge, a slope too steep, the map's edge). Roads and open ground are alike here.
class OpenGround {
public:
    static constexpr float cellSize = 2.0f;      // m
    static constexpr float waterMargin = 14.0f;  // m of bank kept off beside the water
    static constexpr float steepSlope = 0.35f;   // rise per metre no car should take at speed
    static constexpr float maxClearance = 31.0f;

    // Covers the square of `halfSize` metres around the world's origin.
    OpenGround(const city::CityLayout& city, float halfSize);
    // The game's city, made once per process on first use.
    static const OpenGround& Of(const city::CityLayout& city);

    // Metres from (x, z) to the nearest obstacle, 0 on one or off the ground covered, at most
    // `maxClearance`.
    float Clearance(float x, float z) const;
    float halfSize() const { return halfSize_; }

private:
    void Block(int i, int k) { clearance_[Index(i, k)] = 0; }
    std::size_t Index(int i, int k) const { return static_cast<std::size_t>(k) * cells_ + i; }
    // Every cell whose centre passes `inside`, within the bounds given, is blocked.
    template <typename Inside>
    void BlockArea(float minX, float minZ, float maxX, float maxZ, Inside inside);
    void BlockScenery(const city::CityLayout& city);
    void BlockGround(const city::CityLayout& city);
    // Row k's slopes from the heights on its cells' edges: below and above each, and across.
    template <typename NearWater>
    void BlockRow(const city::CityLayout& city, int k, const std::vector<float>& below,
                  const std::vector<float>& above, const std::vector<float>& across,
                  NearWater nearWater);
    void BlockBridgeSides(const city::CityLayout& city);
    void SpreadDistances();
    engine::Vector3 Centre(int i, int k) const;

    float halfSize_;
    int cells_;
    // Per cell, row by row (z, then x): the clearance in eighths of a metre.
    std::vector<std::uint8_t> clearance_;
};
