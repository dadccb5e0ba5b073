#pragma once

#include <vector>

#include "core/Config.h"
#include "engine/math/Vector3.h"

namespace city {
class CityLayout;
struct CheckpointCourse;
}
namespace engine {
class GameObject;
}
class CheckMain;

// The mission objects of the calls, resources "mission/M" + n + "-prefab". Each kind keeps the
// number ranges the reward buttons know it by: 5 is the arrest, 3 the top-speed run, 1, 6, 7,
// 9, 10 and 11 drive to a goal, 2, 4 and 8 are the courses, 12 and up the escorts. Every object
// carries its poses, goal and checkpoints from the city data; the arrest also its controller
// and panel.
class MissionPrefabs {
public:
    MissionPrefabs() = delete;

    static constexpr int arrestPrefab = 5;
    static constexpr int speedPrefab = 3;

    struct Entry {
        int prefab = 0;
        Config::MissionType kind = Config::MissionType::Arrest;
        int city = 0;  // index of the goal, course or escort route in the city data
        // A goal reached by coming near it rather than by driving into its volume.
        bool byDistance = false;
        float escortKmh = 0.0f;  // the escorted car's cap
    };
    static const std::vector<Entry>& Entries();

    // Where the call of a mission object takes place: the goal, the course's or the escort's
    // start, the top-speed run's start; the origin for the arrest, whose place is the suspect.
    static engine::Vector3 PlaceOf(int prefab, const city::CityLayout& layout);

    static void Register();
    static engine::GameObject* Build(const Entry& entry, const city::CityLayout& layout);

private:
    static engine::GameObject* Arrest();
    static engine::GameObject* Goal(const city::CityLayout& layout, const Entry& entry);
    static engine::GameObject* Course(const city::CityLayout& layout, int course);
    static void Gates(engine::GameObject* holder, const city::CheckpointCourse& course,
                      CheckMain& controller);
    static void Hazards(engine::GameObject* holder, const city::CheckpointCourse& course);
    static engine::GameObject* Speed(const city::CityLayout& layout);
    static engine::GameObject* Escort(const city::CityLayout& layout, const Entry& entry);
    static void BrakeZones(engine::GameObject* holder, const std::vector<engine::Vector3>& points);
    static engine::Vector3 SpeedStart(const city::CityLayout& layout, float* yaw = nullptr);
};
