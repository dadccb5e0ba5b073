#pragma once

#include <optional>

#include "autoplay/CarView.h"
#include "autoplay/Navigator.h"
#include "autoplay/RoutePlanner.h"
#include "autoplay/Straights.h"

// A top-speed run: along the roads to the start of the nearest long straight (the one the
// shortest drive reaches), then flat out down it.
class SpeedRun {
public:
    static constexpr float runLength = 1100.0f;  // m of straight a run needs, from rest
    static constexpr float approachKmh = 160.0f;
    static constexpr float flatOutKmh = 400.0f;  // more than any car: the gas stays on
    static constexpr std::size_t candidates = 6;

    explicit SpeedRun(const city::CityLayout& city);

    DrivePlan Next(const CarView& car, float dt);
    void Forget();

    // The straight the shortest drive from `from` (heading `heading`) reaches, and the metres
    // of road to its start; none when no straight can be reached.
    struct Choice {
        Straights::Run run;
        float drive = 0.0f;
    };
    std::optional<Choice> Choose(const engine::Vector3& from, const engine::Vector3& heading) const;
    const Straights& straights() const { return straights_; }

private:
    Straights straights_;
    RoutePlanner planner_;
    Navigator navigator_;
    std::optional<Straights::Run> run_;
    bool onStraight_ = false;
};
