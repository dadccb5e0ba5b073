#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace city {
class CityLayout;
}

// The city's long straights, as a driver who knows the map knows them: runs of lanes, across
// junctions, whose heading stays within a few degrees for at least `minLength` metres, each
// from the start of a road lane.
class Straights {
public:
    static constexpr float headingTolerance = 3.0f;  // degrees off the run's first heading

    struct Run {
        int lane = -1;  // the road lane it starts on
        engine::Vector3 start;
        engine::Vector3 direction;  // flat, unit
        float length = 0.0f;        // m of straight from `start`
    };

    Straights(const city::CityLayout& city, float minLength);

    const std::vector<Run>& runs() const { return runs_; }
    // The `count` runs whose starts are nearest to `p` on the ground plane, nearest first.
    std::vector<Run> Nearest(const engine::Vector3& p, std::size_t count) const;

private:
    float StraightFrom(int lane) const;

    const city::CityLayout& city_;
    std::vector<Run> runs_;
};
