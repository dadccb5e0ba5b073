/*
 * While the spawner has no target, searches by the "Player" tag at most once per `searchInterval`,
 * since the search need not run each frame.
 */
#include "traffic/TrafficPlayerLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "trafficsim/TrafficSpawner.h"

void TrafficPlayerLink::Update() {
    if (!spawner || spawner->follow) return;
    const float now = engine::Time::time();
    if (now < nextSearch_) return;
    nextSearch_ = now + searchInterval;
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        spawner->follow = player->transform();
}
