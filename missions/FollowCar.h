#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class AICarController;

// An escort: the player car starts behind an AI car that drives its route, and must keep within
// DistanceFailed of it (the panel's metres are horizontal metres / 1.5) until it arrives or
// crashes, which wins 0.8 s later. Falling behind loses and stops the car.
class FollowCar : public engine::Behaviour {
public:
    static constexpr float shownPerMetre = 1.5f;
    static constexpr float winDelay = 0.8f;        // s
    static constexpr float redShare = 0.7f;        // of DistanceFailed, from where it shows red
    static constexpr float clearedRadius = 30.0f;  // m of traffic cleared round each start

    engine::Ref<engine::Transform> SpawnStart;
    float DistanceFailed = 60.0f;  // shown metres
    engine::Ref<engine::Transform> myCar;
    engine::Ref<AICarController> aiCar;
    float distance = 0.0f;
    float maxDistance = 0.0f;
    engine::Vector2 v2Heli;
    engine::Vector2 v2Car;
    bool isFinnish = false;
    engine::Ref<engine::GameObject> EscortUI;
    engine::Ref<engine::Text> EscortDistance;
    engine::Ref<engine::Text> EscortObjectif;
    engine::Ref<engine::RectTransform> EscortClampIndicateur;
    engine::Ref<engine::RectTransform> EscortIndicateur;

    void Start() override;
    void Update() override;

    void missionOK();
    void missionFailed(const std::string& msg);

    void RefreshEscortObjectif(const std::string& m);
    void RefreshEscortDistance(float d);
    void RefreshEscortIndicateur(float v);

private:
    void Measure();
    float Share() const;
    void TraceState(const char* state) const;
};
