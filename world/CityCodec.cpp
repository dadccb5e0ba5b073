/*
 * Turns a CityLayout into bytes and back by walking one shared list of fields per record. Each
 * Fields overload hands its members to an Io object, which is either Save or Load; that object
 * puts or gets simple values directly and calls Fields again for nested records, so the recursion
 * covers the whole layout. The order of the members in those lists is the file format. Height and
 * ground grids are handled apart, through their accessors and constructors, and Load checks their
 * sizes before building them.
 */
#include "world/CityCodec.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace city {

namespace {

using engine::BinaryReader;
using engine::BinaryWriter;

// Types handed to the reader or writer as they are, alone or as a whole vector. Records such as
// Pose are left out on purpose: they go field by field through their Fields overload, so padding
// does not reach the file.
template <class T>
constexpr bool kPlain = std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                        std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
                        std::is_same_v<T, engine::Color>;

// Tells the two visitors below at compile time whether a member is a vector, so that they pick the
// branch for lists.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// A field added to a record must be added to its list below (and the generator's version raised):
// these sizes stop the build until it is.
static_assert(sizeof(Pose) == 16 && sizeof(District) == 128 && sizeof(Junction) == 56);
// The sizes notice an added field only when it makes the record larger. One that fits into
// existing padding, or two fields swapped in a list below, leaves them unchanged, so such edits
// need the same care by hand.
static_assert(sizeof(Road) == 120 && sizeof(Lane) == 136 && sizeof(SignalHead) == 56);
static_assert(sizeof(Bridge) == 64 && sizeof(WaterVolume) == 32 && sizeof(River) == 56);
static_assert(sizeof(Hill) == 20 && sizeof(Block) == 32 && sizeof(Building) == 48);
static_assert(sizeof(Tree) == 20 && sizeof(ParkedCar) == 20 && sizeof(Wall) == 32);
static_assert(sizeof(Ramp) == 28 && sizeof(DirtPatch) == 16 && sizeof(Waypoint) == 48);
static_assert(sizeof(Star) == 16 && sizeof(Goal) == 56 && sizeof(CheckpointGate) == 20);
static_assert(sizeof(GrassPatch) == 28 && sizeof(CheckpointCourse) == 152);
static_assert(sizeof(EscortRoute) == 64 && sizeof(Prop) == 24 && sizeof(PropGroup) == 16);
// The tree is written apart, after the records.
static_assert(sizeof(CityLayout) == 968);

// The fields of each record, listed once for both ways.
template <class Io>
void Fields(Io& io, Pose& p) {
    // The arguments are visited from left to right, so the position is stored before the yaw. The
    // same holds for every list below.
    io(p.position, p.yaw);
}
template <class Io>
void Fields(Io& io, District& d) {
    io(d.id, d.name, d.style, d.center, d.zoneSize, d.mapColor, d.junctions, d.waypoints);
}
template <class Io>
void Fields(Io& io, Junction& j) {
    io(j.id, j.position, j.district, j.control, j.radius, j.roads);
}
template <class Io>
void Fields(Io& io, Road& r) {
    io(r.id, r.kind, r.from, r.to, r.lanesPerDirection, r.laneWidth, r.parkingWidth,
       r.pavementWidth, r.unlimited, r.speedLimit, r.bridge, r.centerline, r.forwardLanes,
       r.backwardLanes);
}
template <class Io>
void Fields(Io& io, Lane& l) {
    io(l.id, l.road, l.junction, l.forward, l.index, l.width, l.unlimited, l.speedLimit,
       l.endJunction, l.endRule, l.signalGroup, l.innerLane, l.outerLane, l.points, l.successors,
       l.predecessors, l.length);
}
template <class Io>
void Fields(Io& io, SignalHead& s) {
    io(s.junction, s.road, s.signalGroup, s.lanes, s.pose);
}
template <class Io>
void Fields(Io& io, Bridge& b) {
    io(b.id, b.road, b.center, b.size, b.yaw, b.deckY, b.waterVolumes);
}
template <class Io>
void Fields(Io& io, WaterVolume& w) {
    io(w.id, w.center, w.size, w.yaw);
}
template <class Io>
void Fields(Io& io, River& r) {
    io(r.centerline, r.halfWidth, r.bankWidth, r.surfaceY, r.bedY, r.basinMin, r.basinMax);
}
template <class Io>
void Fields(Io& io, Hill& h) {
    io(h.center, h.radius, h.height);
}
template <class Io>
void Fields(Io& io, Block& b) {
    io(b.id, b.district, b.use, b.min, b.max, b.groundY);
}
template <class Io>
void Fields(Io& io, Building& b) {
    io(b.block, b.base, b.size, b.cull, b.color);
}
template <class Io>
void Fields(Io& io, Tree& t) {
    io(t.base, t.height, t.crown);
}
template <class Io>
void Fields(Io& io, ParkedCar& c) {
    io(c.pose, c.style);
}
template <class Io>
void Fields(Io& io, Wall& w) {
    io(w.start, w.end, w.height, w.thickness);
}
template <class Io>
void Fields(Io& io, Ramp& r) {
    io(r.pose, r.length, r.width, r.height);
}
template <class Io>
void Fields(Io& io, DirtPatch& d) {
    io(d.center, d.radius);
}
template <class Io>
void Fields(Io& io, Waypoint& w) {
    io(w.id, w.position, w.district, w.junction, w.connections);
}
template <class Io>
void Fields(Io& io, Star& s) {
    io(s.id, s.position);
}
template <class Io>
void Fields(Io& io, Goal& g) {
    io(g.id, g.name, g.position);
}
template <class Io>
void Fields(Io& io, CheckpointGate& g) {
    io(g.pose, g.width);
}
template <class Io>
void Fields(Io& io, GrassPatch& g) {
    io(g.center, g.size, g.yaw);
}
template <class Io>
void Fields(Io& io, CheckpointCourse& c) {
    io(c.id, c.start, c.gates, c.cones, c.grass, c.stars, c.finish, c.end);
}
template <class Io>
void Fields(Io& io, EscortRoute& r) {
    io(r.id, r.carStart, r.playerStart, r.waypoints);
}
template <class Io>
void Fields(Io& io, Prop& p) {
    io(p.kind, p.pose, p.group);
}
template <class Io>
void Fields(Io& io, PropGroup& g) {
    io(g.center, g.distanceMult);
}
template <class Io>
void Fields(Io& io, CityLayout& c) {
    // The terrain tree is absent here because the cache stores it after the records. The lookup
    // indices are absent too, since Read builds them again.
    io(c.groundY, c.cityHalfSize, c.cityCenter, c.defaultPosition, c.districts, c.junctions,
       c.roads, c.lanes, c.signals, c.bridges, c.river, c.waterVolumes, c.hill, c.dirtPatches,
       c.blocks, c.buildings, c.trees, c.countryTrees, c.props, c.propGroups, c.parkedCars,
       c.walls, c.ramps, c.waypoints, c.spawnSpots, c.stars, c.goals, c.courses, c.escortRoutes,
       c.terrain, c.ground);
}

// The writing visitor. Its branches must mirror those of Load one for one, or the reader would
// take bytes of one field for another.
class Save {
public:
    explicit Save(BinaryWriter& out) : out_(out) {}
    template <class... T>
    void operator()(T&... values) {
        (One(values), ...);
    }

private:
    template <class T>
    void One(T& value) {
        if constexpr (kPlain<T> || std::is_same_v<T, std::string>) {
            out_.Put(value);
        } else if constexpr (IsVector<T>::value) {
            // Vectors of plain values go out in a single call, such as a district's junction
            // numbers. Vectors of records or strings need the loop, with the count first so that
            // Load knows how many to expect.
            if constexpr (kPlain<typename T::value_type>) {
                out_.Put(value);
            } else {
                out_.PutCount(value.size());
                for (auto& element : value) One(element);
            }
        } else {
            Fields(*this, value);
        }
    }
    // A plain overload wins over the template for this type, so grids never reach the Fields
    // branch, for which they have no list.
    void One(HeightGrid& grid) {
        out_.Put(grid.origin());
        out_.Put(grid.size());
        out_.Put(grid.resolution());
        out_.Put(grid.samples());
    }
    void One(GroundMap& ground) {
        out_.Put(ground.origin());
        out_.Put(ground.size());
        out_.Put(ground.resolution());
        out_.Put(ground.cells());
    }

    BinaryWriter& out_;
};

// The reading visitor. It does not stop at the first bad field: later fields are still visited,
// and Read looks at the reader's state once at the end.
class Load {
public:
    explicit Load(BinaryReader& in) : in_(in) {}
    template <class... T>
    void operator()(T&... values) {
        (One(values), ...);
    }

private:
    template <class T>
    void One(T& value) {
        if constexpr (kPlain<T> || std::is_same_v<T, std::string>) {
            in_.Get(value);
        } else if constexpr (IsVector<T>::value) {
            if constexpr (kPlain<typename T::value_type>) {
                in_.Get(value);
            } else {
                std::size_t count = 0;
                // A refused count leaves the vector as it was, so nothing is resized on the
                // strength of a bad number.
                if (!in_.GetCount(count, 1)) return;
                // The elements are made with their default values first, then filled in place in
                // the order they were written.
                value.resize(count);
                for (auto& element : value) One(element);
            }
        } else {
            Fields(*this, value);
        }
    }
    void One(HeightGrid& grid) {
        engine::Vector2 origin;
        float size = 0.0f;
        int resolution = 0;
        std::vector<float> samples;
        in_.Get(origin), in_.Get(size), in_.Get(resolution), in_.Get(samples);
        // The reader's state is tested first, since the values mean nothing after a failed read.
        // At least 2 samples a side are needed to form one cell, and a resolution of 3 must come
        // with 9 samples. The cast makes the product in size_t, so a large resolution from the
        // file cannot overflow int.
        if (!in_.ok() || resolution < 2 ||
            samples.size() != static_cast<std::size_t>(resolution) * resolution) {
            return in_.Fail();
        }
        // Assigned only once everything fits, so a rejected grid leaves the old one in place.
        grid = HeightGrid(origin, size, resolution, std::move(samples));
    }
    void One(GroundMap& ground) {
        engine::Vector2 origin;
        float size = 0.0f;
        int resolution = 0;
        std::vector<std::uint8_t> cells;
        in_.Get(origin), in_.Get(size), in_.Get(resolution), in_.Get(cells);
        // Each cell is a layer number and must lie in 0 to kGroundLayerCount - 1; a single value
        // outside that range rejects the map.
        const auto layer = [](std::uint8_t cell) { return cell < kGroundLayerCount; };
        // Unlike the height grid, this one holds cells and not corner samples, so a resolution of
        // 1 with one cell is valid.
        if (!in_.ok() || resolution < 1 ||
            cells.size() != static_cast<std::size_t>(resolution) * resolution ||
            !std::ranges::all_of(cells, layer)) {
            return in_.Fail();
        }
        ground = GroundMap(origin, size, resolution, std::move(cells));
    }

    BinaryReader& in_;
};

}  // namespace

void CityCodec::Write(const CityLayout& layout, BinaryWriter& out) {
    Save save(out);
    // The fields are listed once for both ways; writing only reads them.
    Fields(save, const_cast<CityLayout&>(layout));
}

// On false the layout may be partly filled, so the caller has to discard it, as CityCache::Make
// does.
bool CityCodec::Read(BinaryReader& in, CityLayout& layout) {
    Load load(in);
    Fields(load, layout);
    if (!in.ok()) return false;
    // Must follow the reading of all records, and is skipped after a failure, when the records may
    // be incomplete.
    layout.BuildIndex();
    return true;
}

}  // namespace city
