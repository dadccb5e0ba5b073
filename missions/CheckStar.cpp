/*
 * Gives its star once, when a collider on the player layer enters, and hides itself before telling
 * the course found in Start, if there is one.
 */
#include "missions/CheckStar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "missions/CheckMain.h"
#include "world/WorldLayers.h"

void CheckStar::Start() {
    myMission = GetComponentInParent<CheckMain>();
}

void CheckStar::OnTriggerEnter(engine::Collider& other) {
    if (taken_ || other.gameObject()->layer() != city::WorldLayers::kPlayer) return;
    taken_ = true;
    gameObject()->SetActive(false);
    if (myMission) myMission->getStar();
}
