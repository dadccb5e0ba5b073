#pragma once

#include <cstddef>

#include "world/BatchGrid.h"
#include "world/CityLayout.h"

namespace city {

// The visible roads: carriageways, pavements, lane markings, junction squares and the bridge
// decks with their piers, laid over the terrain into ground-layer batches. The decks also get
// box colliders, since the terrain under them is the river's.
class RoadMeshBuilder {
public:
    explicit RoadMeshBuilder(const CityLayout& layout) : layout_(layout) {}

    // Built in parts, so a load spread over frames gives each its own: the roads from `first` up
    // to `last`, in order, then Finish.
    void AddRoads(std::size_t first, std::size_t last);
    // The junctions, the bridges and the batches of all that was added.
    void Finish(engine::Transform* parent);

private:
    // A band along a road, `offset` metres right of its centre line (as seen from its `from`
    // junction), `width` wide, `lift` above the ground; dashed bands draw 3 m in every 9 m.
    void Band(const Road& road, float offset, float width, float lift, const engine::Color& color,
              bool dashed = false);
    void Markings(const Road& road);
    void Junction(const city::Junction& junction);
    // A rectangle following the ground, `halfX` and `halfZ` metres each way around `center`.
    void GroundSquare(const engine::Vector3& center, float halfX, float halfZ, float lift,
                      const engine::Color& color);
    void Bridge(const city::Bridge& bridge, engine::Transform* parent);

    const CityLayout& layout_;
    BatchGrid batches_;
};

}  // namespace city
