#pragma once

#include <optional>
#include <vector>

#include "autoplay/CarView.h"
#include "autoplay/OpenGround.h"
#include "autoplay/Route.h"

namespace city {
class CityLayout;
}

// The cars a driver sees on the road around it, glanced at a few times a second, and what they
// mean for the way ahead: the lane beside the route to pass them in, and the speed that keeps
// the car off the back of those it cannot pass or out of the way of those crossing it.
class Lookout {
public:
    static constexpr float glanceInterval = 0.1f;  // s between two looks around
    static constexpr float range = 150.0f;         // m around the car
    static constexpr float laneShift = 3.5f;       // m sideways into the next lane

    struct Seen {
        engine::Vector3 position;
        engine::Vector3 velocity;  // m/s, flat
    };
    // The way to drive: `shift` metres to the right of the route, no faster than `kmh`.
    struct Way {
        float shift = 0.0f;
        float kmh = 1e6f;
    };

    explicit Lookout(const city::CityLayout& city) : city_(city) {}

    // `dt` in game seconds. `ignore`: a car the driver means to be at, not to keep off (the
    // suspect, the escorted car).
    void Look(const CarView& car, float dt, std::optional<engine::Vector3> ignore);
    void Forget();
    // The cars as a glance found them (what Look does with the cars on the road).
    void Saw(std::vector<Seen> cars) { seen_ = std::move(cars); }
    // Along `route` from `along`, keeping to `shift` unless another lane is clearly better. With
    // `ground`, the route crosses open ground: the car may pull out wherever it is open.
    Way Ahead(const Route& route, float along, const CarView& car, float shift,
              const OpenGround* ground = nullptr) const;

private:
    float LimitFor(const Route& route, float along, const CarView& car, float shift) const;
    bool Drivable(const Route& route, float along, float shift, float length,
                  const OpenGround* ground) const;

    const city::CityLayout& city_;
    std::vector<Seen> seen_;
    float sinceGlance_ = glanceInterval;
};
