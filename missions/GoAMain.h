#pragma once

#include <string>

#include "core/Param2Point.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "missions/RadarArrow.h"

namespace engine {
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine

// A drive to a goal against the clock, lights and siren on: the goal volume (EndMission) or, set
// to end by distance, coming within EndDistance of the goal wins; less than a second left loses.
// The panel shows the distance (horizontal metres / 1.8), the clock and a radar arrow.
class GoAMain : public engine::Behaviour {
public:
    static constexpr float lossBelow = 1.0f;     // s left
    static constexpr float shownPerMetre = 1.8f;  // the panel's "m" are this many metres

    // The live controller, for the extra-time button.
    static inline engine::Ref<GoAMain> Instance;

    engine::Ref<engine::Transform> Beacon;  // the goal's marker
    engine::Ref<engine::Transform> myPlayer;
    float mytime = 0.0f;
    bool isFinnished = false;
    Param2Point myParam2Point;
    engine::Ref<engine::AudioSource> audioAlarm;
    bool EndWithDistance = false;
    float EndDistance = 20.0f;  // m on the ground plane
    engine::Ref<engine::GameObject> GoaUI;
    engine::Ref<engine::Text> GoaDistance;
    engine::Ref<engine::Text> GoaTimeleft;
    engine::Ref<engine::Text> GoaObjectif;
    engine::Ref<engine::RectTransform> GoaRadar;

    void Awake() override;
    void Start() override;
    void Update() override;

    void MissionOK();
    void missionFailed(const std::string& msg);
    void GetTime();

    void RefreshGoaDistance(float d);
    void RefreshGoaTimeleft(float t, bool forceWhite);
    void RefreshGoaObjectif(const std::string& m);
    void RefreshGoaRadar(float a);

private:
    void Measure();
    void RunClock(float dt);
    void EndOfMission();

    RadarArrow radar_;
};
