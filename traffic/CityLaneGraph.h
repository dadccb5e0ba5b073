#pragma once

#include <memory>

#include "trafficsim/LaneGraph.h"
#include "world/CityLayout.h"

// The traffic's lane graph made from the city's own lanes and junctions: the same ids, the
// same polylines, limits and junction rules.
class CityLaneGraph {
public:
    static std::shared_ptr<const trafficsim::LaneGraph> Build(const city::CityLayout& layout);
};
