/*
 * Next drives in two phases that share one remembered straight. The first call picks it through
 * Choose, later calls steer along the roads to its start, and once the car is near that start the
 * target becomes the far end, at full speed. The choice and the phase hold until Forget, so the
 * car does not swap straights halfway.
 */
#include "autoplay/SpeedRun.h"

#include "world/PlaneGeometry.h"

namespace {

constexpr float joined = 25.0f;  // m from the straight's start at which the run begins

}  // namespace

SpeedRun::SpeedRun(const city::CityLayout& city)
    : straights_(city, runLength), planner_(city), navigator_(city) {}

void SpeedRun::Forget() {
    navigator_.Clear();
    run_.reset();
    onStraight_ = false;
}

std::optional<SpeedRun::Choice> SpeedRun::Choose(const engine::Vector3& from,
                                                 const engine::Vector3& heading) const {
    std::optional<Choice> best;
    // Nearest ranks by distance over the ground, but the road there can be far longer, so each
    // candidate is planned and the shortest drive wins.
    for (const Straights::Run& run : straights_.Nearest(from, candidates)) {
        const Route route = planner_.Plan(from, heading, run.start, run.direction);
        if (route.empty()) continue;
        // Turning round first costs time, and room the car may not have (a river bank).
        const bool turnRound = engine::Vector3::Dot(route.DirectionAt(0.0f), heading) < 0.0f;
        const float drive = route.length() + (turnRound ? RoutePlanner::uTurnCost : 0.0f);
        if (!best || drive < best->drive) best = Choice{run, drive};
    }
    return best;
}

DrivePlan SpeedRun::Next(const CarView& car, float dt) {
    if (!run_) {
        const std::optional<Choice> choice = Choose(car.position, car.forward);
        // With no straight in reach, hold the course; run_ stays empty, so the next call searches
        // again.
        if (!choice) return {car.position + car.forward * 20.0f, flatOutKmh, false};
        run_ = choice->run;
    }
    // The phase latches: past the start the distance grows beyond 25 m again, and without the flag
    // the car would be sent back.
    if (!onStraight_ &&
        city::PlaneGeometry::FlatDistance(car.position, run_->start) < joined) {
        onStraight_ = true;
        navigator_.Clear();
    }
    if (onStraight_) {
        navigator_.SetDestination(run_->start + run_->direction * run_->length, run_->direction);
        const Navigator::Steer steer = navigator_.Next(car, flatOutKmh, flatOutKmh, dt);
        return {steer.aim, steer.kmh, false};
    }
    navigator_.SetDestination(run_->start, run_->direction);
    const Navigator::Steer steer = navigator_.Next(car, approachKmh, approachKmh, dt);
    return {steer.aim, steer.kmh, false};
}
