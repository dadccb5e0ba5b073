#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/OpenGround.h"
#include "autoplay/Route.h"

namespace city {
class CityLayout;
}

// Plans a drive to a place the way a player who reads the map would when the clock is short:
// across whatever open ground lies between (an empty lot, a park, a gap between houses, the
// corner of a junction) as readily as along the roads, keeping a car's width off everything it
// would hit. The way is searched on a coarse grid, then pulled straight wherever the ground
// allows and eased into bends at its corners as far as the ground beside them lets a car swing.
class OpenGroundPlanner {
public:
    static constexpr float searchCell = 4.0f;    // m
    static constexpr float carClearance = 2.4f;  // m from the car's middle to anything: no less
    static constexpr float comfortable = 5.0f;   // m: closer than this is driven only to save time
    static constexpr float closeCost = 1.5f;     // extra cost per metre driven touching that close
    static constexpr float pulledClearance = 3.5f;  // m kept by a straight that replaces a detour
    static constexpr int maxExpansions = 400000;

    OpenGroundPlanner(const city::CityLayout& city, const OpenGround& ground);

    const OpenGround& ground() const { return ground_; }
    // Empty when `to` cannot be reached from `from`.
    Route Plan(const engine::Vector3& from, const engine::Vector3& to) const;

private:
    struct Corner {
        engine::Vector3 at;
        float clearance = 0.0f;  // of the cell the search went through
    };
    std::vector<Corner> Search(const engine::Vector3& from, const engine::Vector3& to) const;
    std::vector<engine::Vector3> Pull(const std::vector<Corner>& path) const;
    std::vector<engine::Vector3> Smooth(const std::vector<engine::Vector3>& corners) const;
    bool Clear(const engine::Vector3& a, const engine::Vector3& b, float need) const;
    int CellOf(float v) const;
    engine::Vector3 Centre(int i, int k) const;
    float Weight(std::size_t cell) const;

    const city::CityLayout& city_;
    const OpenGround& ground_;
    int cells_;
    std::vector<std::uint8_t> clearance_;  // per search cell, eighths of a metre
    // The search's own marks, kept between plans so a plan allocates nothing.
    mutable std::vector<float> cost_;
    mutable std::vector<std::uint32_t> visit_;
    mutable std::vector<std::uint8_t> came_;
    mutable std::uint32_t round_ = 0;
};
