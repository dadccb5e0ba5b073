#pragma once

#include "autoplay/CarView.h"
#include "autoplay/Lookout.h"
#include "autoplay/OpenGroundPlanner.h"
#include "autoplay/Route.h"
#include "autoplay/RoutePlanner.h"

// Follows a planned route to a destination that may move (a suspect in traffic): replans when
// the destination has moved well away from the route's end, when the car has left the route,
// and every few seconds; gives the point a little ahead on the route to steer at and a speed
// for the bends coming up.
class Navigator {
public:
    static constexpr float replanInterval = 5.0f;  // s
    static constexpr float goalMoved = 50.0f;      // m
    // A new plan replaces a route still being followed only when it is clearly shorter, so a
    // moving destination does not flip the car between two ways at every replan.
    static constexpr float betterBy = 0.85f;
    static constexpr float offRoute = 18.0f;       // m
    static constexpr float arrivedWithin = 15.0f;  // m

    static constexpr float shiftRate = 3.0f;  // m/s sideways, changing lanes

    static constexpr float roadGrip = 5.5f;  // m/s² sideways the car takes in a bend
    // Off the road the tyres hold less: grass, dirt and sand give 0.8 to 0.6 of the road's grip.
    static constexpr float groundGrip = 4.5f;

    // With a `lookout`, the car passes and keeps off the cars it sees on the way; with `ground`,
    // it drives across open ground where that is the quicker way, along the lanes otherwise.
    explicit Navigator(const city::CityLayout& city, const Lookout* lookout = nullptr,
                       const OpenGroundPlanner* ground = nullptr)
        : planner_(city), lookout_(lookout), ground_(ground) {}

    // `heading`: where a moving destination is going (zero when it stands still).
    void SetDestination(const engine::Vector3& to,
                        const engine::Vector3& heading = engine::Vector3::zero()) {
        destination_ = to;
        heading_ = heading;
        hasDestination_ = true;
    }
    void Clear();
    bool hasDestination() const { return hasDestination_; }
    // Near the end of the route, or no route to follow.
    bool Arrived(const CarView& car) const;
    bool routeless() const { return route_.empty(); }
    // Metres of route left to drive.
    float remaining() const { return route_.empty() ? 0.0f : route_.length() - along_; }

    struct Steer {
        engine::Vector3 aim;
        float kmh = 0.0f;
    };
    // `cruiseKmh` on the straights, `arrivalKmh` at the destination; `dt` in game seconds, for
    // the replanning clock.
    Steer Next(const CarView& car, float cruiseKmh, float arrivalKmh, float dt);
    // The point a little ahead of `along` on any route, and the speed its bends allow and
    // that leaves `endKmh` at its end.
    static Steer Along(const Route& route, float along, const CarView& car, float cruiseKmh,
                       float endKmh, float grip = roadGrip);

private:
    void Replan(const CarView& car);
    bool Keeps(const Route& current, const Route& fresh, const CarView& car) const;
    float Tolerance(const CarView& car) const;
    bool NeedsPlan(const CarView& car) const;

    RoutePlanner planner_;
    const Lookout* lookout_;
    const OpenGroundPlanner* ground_;
    float shift_ = 0.0f;        // m right of the route, driven now
    float shiftWanted_ = 0.0f;  // and aimed for
    Route route_;
    engine::Vector3 destination_;
    engine::Vector3 heading_;
    engine::Vector3 plannedFor_;
    bool hasDestination_ = false;
    bool planned_ = false;
    float along_ = 0.0f;
    float sincePlan_ = 0.0f;
};
