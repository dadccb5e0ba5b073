#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "trafficsim/SteeringResponse.h"

namespace engine {
class AudioSource;
}

namespace trafficsim {

class LaneNavigation;
class TrafficNetwork;
class TrafficSpawner;
struct SpawnSpot;

// Drives one pooled car along its lanes. Each time its refresh timer runs out it asks the car
// for its speed, keeps a safe gap to whoever is ahead, slows for bends and junctions, takes
// its turn at crossings, and sends one steering, brake and throttle command to the car's
// callbacks. It reports the car upside down (roll 60..310 degrees, or crashed) and asks the
// spawner for a respawn once that has lasted the spawner's respawn time.
class TrafficDriver : public engine::Behaviour {
public:
    // steering about -1..1 (positive right), brake 0..1, throttle 0..1.
    using Command =
        std::function<void(float steering, float brake, float throttle, bool upsideDown)>;
    // Writes the car's speed in the driver's speed unit.
    using SpeedQuery = std::function<void(float& speed)>;
    using RangeCallback = std::function<void()>;

    // The speed query's unit, in m/s.
    static constexpr float kSpeedUnit = 1.5f;

    float refreshTime = 0.1f;  // s
    // The car sets it when it crashes; a crashed car counts as upside down.
    bool crashed = false;
    // How the car answers steering; the car sets it whenever its body changes.
    SteeringResponse steeringResponse;
    // Held by the game: the spawner neither parks nor respawns the car while set.
    bool keepActive = false;

    void AddCommandCallback(Command command);
    void SetSpeedQuery(SpeedQuery query);
    // Replaces both range callbacks.
    void SetRangeCallbacks(RangeCallback nearRange, RangeCallback farRange);
    void NotifyRange(bool nearRange);

    // Joins the spawner's pool as its `index`th car.
    void Attach(TrafficSpawner* spawner, std::shared_ptr<TrafficNetwork> network, int index);
    int poolIndex() const { return index_; }
    TrafficSpawner* spawner() const { return spawner_.get(); }

    bool upsideDown() const { return upsideDown_; }

    // Stops the car (a last command of nothing), freezes its bodies and deactivates it.
    void Park();
    bool parked() const { return parked_; }
    // Puts the car on a spot and activates it again.
    void Activate(const SpawnSpot& spot);
    void SetEngineSound(bool on);

    void Awake() override;
    void FixedUpdate() override;

private:
    void Refresh(float elapsed);
    bool MeasureUpsideDown() const;
    void Decide(float speed);
    float JunctionLimit(float speed, float current);
    void Send(float steering, float brake, float throttle);
    void ResetTimer();

    std::vector<Command> commands_;
    SpeedQuery speedQuery_;
    RangeCallback nearRange_;
    RangeCallback farRange_;
    engine::Ref<TrafficSpawner> spawner_;
    std::shared_ptr<TrafficNetwork> network_;
    engine::Ref<LaneNavigation> nav_;
    engine::Ref<engine::AudioSource> engineSound_;
    int index_ = 0;
    float countdown_ = 0.0f;
    float sinceRefresh_ = 0.0f;
    bool upsideDown_ = false;
    float upsideDownTime_ = 0.0f;
    bool parked_ = false;
};

}  // namespace trafficsim
