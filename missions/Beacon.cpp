/*
 * Lowers the rings collected at Start, inactive ones included.
 */
#include "missions/Beacon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "missions/BeaconRing.h"

void Beacon::Start() {
    allRing.clear();
    for (BeaconRing* ring : GetComponentsInChildren<BeaconRing>(true)) allRing.emplace_back(ring);
}

void Beacon::Update() {
    const float fall = Speed * engine::Time::deltaTime();
    for (const auto& ring : allRing) {
        if (!ring) continue;
        engine::Transform* t = ring->transform();
        pos = t->position();
        pos.y -= fall;
        // Adding the band's height keeps the overshoot and so the rings' spacing: in a band from 0
        // to 100, -3 becomes 97.
        if (pos.y < minY) pos.y += maxY - minY;
        t->SetPosition(pos);
    }
}
