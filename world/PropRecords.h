#pragma once

#include "engine/math/Vector3.h"
#include "world/CityRecords.h"

namespace city {

// The small scenery of the streets and parks, which the game shows and hides by distance.
enum class PropKind {
    StreetLamp,  // along avenues and highways; culled with the scenery
    Hydrant,     // along streets; culled early, as small things are
    Sign,        // an advert pylon at a junction, turning to face the viewer
    Landmark,    // a water tower, seen from far: a distance of its own
    Barrier,     // beside a drive-to-goal goal: only free driving culls it
    Bench,       // the detail of a park, in its group
    Bin,
};

struct Prop {
    PropKind kind = PropKind::StreetLamp;
    Pose pose;
    int group = -1;  // the detail group it belongs to, or -1
};

// The detail objects of one park, shown together while the player car is near.
struct PropGroup {
    engine::Vector3 center;
    float distanceMult = 0.6f;  // of the preset's activation distance
};

}  // namespace city
