/*
 * Keeps two sets of lists, cars per lane and reservations per junction, each paired with a reverse
 * table from car id to the place it is in. The tables let Set, Remove, Reserve and Release go
 * straight to the right list, so list and table must change together. An id is on at most one lane
 * and holds at most one junction.
 */
#include "trafficsim/LaneOccupancy.h"

#include <algorithm>

namespace trafficsim {

namespace {
// Returned by reference for an index out of range, so callers can loop over the result without
// checking.
const std::vector<Occupant> kNoOccupants;
const std::vector<LaneOccupancy::Reservation> kNoReservations;
}  // namespace

void LaneOccupancy::Reset(int laneCount, int junctionCount) {
    lanes_.assign(static_cast<size_t>(std::max(laneCount, 0)), {});
    junctions_.assign(static_cast<size_t>(std::max(junctionCount, 0)), {});
    laneOf_.clear();
    junctionOf_.clear();
}

// Ids index the tables directly, so their size follows the largest id seen; -1 means nowhere.
void LaneOccupancy::Grow(int id) {
    if (id >= static_cast<int>(laneOf_.size())) {
        laneOf_.resize(static_cast<size_t>(id) + 1, -1);
        junctionOf_.resize(static_cast<size_t>(id) + 1, -1);
    }
}

// Expects one element out of order and moves it towards the start or the end. If 12 in 5, 12, 30
// becomes 35, one swap gives 5, 30, 35.
void LaneOccupancy::Bubble(std::vector<Occupant>& list, size_t at) {
    while (at > 0 && list[at].along < list[at - 1].along) {
        std::swap(list[at], list[at - 1]);
        --at;
    }
    while (at + 1 < list.size() && list[at + 1].along < list[at].along) {
        std::swap(list[at], list[at + 1]);
        ++at;
    }
}

void LaneOccupancy::Set(int lane, const Occupant& o) {
    if (o.id < 0 || lane < 0 || lane >= static_cast<int>(lanes_.size())) return;
    Grow(o.id);
    // Remove resets laneOf_ to -1, which sends a car that changed lanes to the sorted insertion
    // below.
    if (laneOf_[o.id] != lane) Remove(o.id);
    std::vector<Occupant>& list = lanes_[lane];
    if (laneOf_[o.id] == lane) {
        // The search always succeeds, since laneOf_ names this lane only while the car is in its
        // list.
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const Occupant& e) { return e.id == o.id; });
        *it = o;
        Bubble(list, static_cast<size_t>(it - list.begin()));
        return;
    }
    // Inserts behind cars with the same along value.
    const auto at = std::upper_bound(list.begin(), list.end(), o.along,
                                     [](float a, const Occupant& e) { return a < e.along; });
    list.insert(at, o);
    laneOf_[o.id] = lane;
}

void LaneOccupancy::Remove(int id) {
    if (id < 0 || id >= static_cast<int>(laneOf_.size()) || laneOf_[id] < 0) return;
    std::erase_if(lanes_[laneOf_[id]], [&](const Occupant& e) { return e.id == id; });
    laneOf_[id] = -1;
}

const std::vector<Occupant>& LaneOccupancy::On(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(lanes_.size())) return kNoOccupants;
    return lanes_[lane];
}

void LaneOccupancy::Reserve(int junction, int id, int connector) {
    if (id < 0 || junction < 0 || junction >= static_cast<int>(junctions_.size())) return;
    Grow(id);
    // Taking another junction gives up the former one. Reserving the same one again only replaces
    // the connector and keeps the place in the list; conflicts between connectors are not checked
    // here.
    if (junctionOf_[id] != junction) Release(id);
    auto& list = junctions_[junction];
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Reservation& r) { return r.id == id; });
    if (it != list.end()) {
        it->connector = connector;
    } else {
        list.push_back({id, connector});
    }
    junctionOf_[id] = junction;
}

void LaneOccupancy::Release(int id) {
    if (id < 0 || id >= static_cast<int>(junctionOf_.size()) || junctionOf_[id] < 0) return;
    std::erase_if(junctions_[junctionOf_[id]], [&](const Reservation& r) { return r.id == id; });
    junctionOf_[id] = -1;
}

int LaneOccupancy::ReservedBy(int id) const {
    return id >= 0 && id < static_cast<int>(junctionOf_.size()) ? junctionOf_[id] : -1;
}

const std::vector<LaneOccupancy::Reservation>& LaneOccupancy::Reservations(int junction) const {
    if (junction < 0 || junction >= static_cast<int>(junctions_.size())) return kNoReservations;
    return junctions_[junction];
}

}  // namespace trafficsim
