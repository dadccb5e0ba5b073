#pragma once

#include <vector>

#include "autoplay/Route.h"
#include "engine/math/Vector3.h"

namespace city {
class CityLayout;
}

// Plans a drive along the city's lanes, the way a player who knows the map would: shortest by
// length over the lane graph (A*), so every turn is one a junction allows. It may start on any
// lane near the car; one that runs against the car's heading costs a U-turn's worth of extra
// metres. It ends on the lane point nearest the destination, on a lane that runs the way the
// destination is heading when that is known (a car in traffic).
class RoutePlanner {
public:
    // Metres of detour a U-turn onto a lane against the car's heading is worth.
    static constexpr float uTurnCost = 150.0f;
    static constexpr float startRadius = 25.0f;  // m around the car searched for lanes
    static constexpr float goalRadius = 30.0f;   // m around the destination, by heading
    static constexpr float farGoalRadius = 200.0f;

    // Metres a right-angle turn at a junction is worth: the car slows for it and takes time to
    // get back up to speed, so of two ways as long the one with fewer turns is quicker.
    static constexpr float turnCost = 150.0f;

    explicit RoutePlanner(const city::CityLayout& city);

    // Empty when there is no lane near either end or no way between them. `goalHeading` is
    // zero when the destination is not going anywhere.
    Route Plan(const engine::Vector3& from, const engine::Vector3& heading,
               const engine::Vector3& to,
               const engine::Vector3& goalHeading = engine::Vector3::zero()) const;

private:
    struct Anchor {
        int lane = -1;
        int segment = 0;
        float along = 0.0f;  // metres into the lane
        engine::Vector3 position;
        float penalty = 0.0f;  // metres added to any route from here
    };
    struct Path {
        std::vector<int> lanes;  // first lane is starts[start].lane, last the goal's
        int start = -1;
    };

    // The lanes near `p`, projected, each with the penalty of running against `heading`.
    std::vector<Anchor> Near(const engine::Vector3& p, const engine::Vector3& heading, float radius,
                             float againstPenalty) const;
    Anchor Goal(const engine::Vector3& to, const engine::Vector3& heading) const;
    Anchor Project(int lane, const engine::Vector3& p, float& distance) const;
    Path Search(const std::vector<Anchor>& starts, const Anchor& goal) const;
    Route Build(const Anchor& start, const std::vector<int>& lanes, const Anchor& goal) const;

    // What the current search knows of a lane. A lane it has not touched yet reads as
    // unreached, so a search costs what it visits rather than the size of the lane graph.
    struct Reached {
        float cost = 1e30f;  // metres to the end of the lane
        int parent = -1;
        int startOf = -1;
    };
    void BeginSearch() const;
    Reached& At(int lane) const;

    const city::CityLayout& city_;
    std::vector<float> cost_;  // per lane: its length and, for a turn across a junction, more
    mutable std::vector<Reached> reached_;
    mutable std::vector<unsigned> touched_;  // the search that last touched each lane
    mutable unsigned search_ = 0;
};
