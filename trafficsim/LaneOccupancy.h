#pragma once

#include <cstddef>
#include <vector>

namespace trafficsim {

// One car (or other road user) on a lane, as it last reported itself.
struct Occupant {
    int id = -1;
    float along = 0.0f;  // m from the lane's start
    float speed = 0.0f;  // m/s along the lane
    double stamp = 0.0;  // simulated time of the report
    int next = -1;       // the lane it takes after this one; -1 unknown

    // Where it is now, assuming it kept its speed since the report.
    float AlongAt(double time) const {
        const double age = time > stamp ? time - stamp : 0.0;
        return along + speed * static_cast<float>(age);
    }
};

// Who is on which lane, in order along it, and who holds which junction. The gap look-ahead
// reads a few lanes of it instead of asking every other car, and crossing paths take turns
// through the reservations.
class LaneOccupancy {
public:
    struct Reservation {
        int id = -1;
        int connector = -1;
    };

    void Reset(int laneCount, int junctionCount);

    // Puts `o` on `lane`, leaving the lane it was on; kept sorted by `along`.
    void Set(int lane, const Occupant& o);
    void Remove(int id);
    const std::vector<Occupant>& On(int lane) const;

    void Reserve(int junction, int id, int connector);
    void Release(int id);
    // The junction `id` holds, or -1.
    int ReservedBy(int id) const;
    const std::vector<Reservation>& Reservations(int junction) const;

private:
    void Grow(int id);
    void Bubble(std::vector<Occupant>& list, std::size_t at);

    std::vector<std::vector<Occupant>> lanes_;
    std::vector<std::vector<Reservation>> junctions_;
    std::vector<int> laneOf_;
    std::vector<int> junctionOf_;
};

}  // namespace trafficsim
