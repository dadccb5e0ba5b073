#pragma once

#include <string>

#include "core/Param2Point.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "missions/RadarArrow.h"

namespace engine {
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine
class CheckWarn;
class Clignote;

// A checkpoint course: the car is put at its start, passes the rings in chain order, and the
// last one arms the finish, whose volume wins. Touching a cone or the grass while the course
// runs loses; stars on the way count at any time. There is no clock.
class CheckMain : public engine::Behaviour {
public:
    engine::Ref<CheckWarn> firstCheck;
    engine::Ref<CheckWarn> currentCheck;
    engine::Ref<Clignote> myEndWarn;  // the finish volume's marker
    std::string MessageEnd = "Cross the finish line!";
    std::string MessageEndCN = "冲过终点线！";
    bool isFinnished = false;  // the last ring is passed, or the course won
    engine::Ref<engine::AudioSource> audioStar;
    engine::Ref<engine::Transform> myPlayer;
    Param2Point myParam2Point;
    engine::Ref<engine::Transform> SpawnStart;
    engine::Ref<engine::Transform> SpawnEnd;  // optional: where the car goes after the win
    engine::Vector3 RadarGoal;
    engine::Ref<engine::GameObject> CheckpointUI;
    engine::Ref<engine::RectTransform> CheckRadar;
    engine::Ref<engine::Text> CheckObjectif;

    void Awake() override;
    void Start() override;
    void Update() override;

    void validCheckPoint();
    void TouchCone();
    // The grass loses with the cone's words; only the trace tells them apart.
    void TouchGrass();
    void getStar();
    void MissionOK();
    void missionFailed(const std::string& msg);

    void RefreshCheckObjectif(const std::string& m, const engine::Color& color);
    void RefreshCheckRadar(float a);

    // Rings passed so far in this attempt, and stars taken.
    int passed() const { return passed_; }
    int stars() const { return stars_; }

private:
    void ArmFinish();
    void Touch(const char* reason);
    void Fail(const std::string& msg, const char* reason);
    int RingCount() const;

    RadarArrow radar_;
    int passed_ = 0;
    int stars_ = 0;
};
