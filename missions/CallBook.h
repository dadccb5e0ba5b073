#pragma once

#include <memory>
#include <string>
#include <vector>

#include "missions/OneTypeMission.h"

namespace city {
class CityLayout;
}
namespace engine {
class Material;
}

// The city's 911 calls: every kind, in both languages, with their rewards, limits, mission
// objects and settings, and the fixed order they come in (an arrest every other call). The
// places come from the city data: goals, course and escort starts.
class CallBook {
public:
    CallBook() = delete;

    // Arrest, GoA, Checkpoint, ReachSpeed and Escort calls, one group each, weighted for the
    // random choice.
    static std::vector<OneTypeMission> Groups(const city::CityLayout& layout);
    static std::vector<int> Order();
    // The arrest causes; both lists have the same length and the same order.
    static std::vector<std::string> Causes(bool chinese);
    // One suspect-marker colour per cause.
    static std::vector<std::shared_ptr<engine::Material>> CauseMaterials();
};
