/*
 * Switches a whole list of objects by one distance, from the car to this root, and remembers the
 * result in isActive so that SetAll runs only when the limit is crossed.
 */
#include "quality/ManageObjectDetail.h"

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "quality/CullingRefresh.h"

void ManageObjectDetail::Start() {
    player = engine::GameObject::Find(playerName);
    // Assumes the group starts shown, so a first refresh from far off hides it.
    isActive = true;
}

void ManageObjectDetail::Update() {
    if (Config::refreshObjectQuality) Refresh();
}

// A car that is gone (the garage, a new car) is looked for again at the next refresh.
void ManageObjectDetail::Refresh() {
    if (!player) player = engine::GameObject::Find(playerName);
    if (!player) return;
    const float d =
        Utils::DistanceFast(player->transform()->position(), transform()->position());
    const float limit = Config::ObjectDistance * DistanceMult;
    // With an ObjectDistance of 200 and a DistanceMult of 1.5, 299 shows the group and 300 hides
    // it.
    if (!isActive && d < limit) {
        SetAll(true);
        isActive = true;
    } else if (isActive && d >= limit) {
        SetAll(false);
        isActive = false;
    }
}

void ManageObjectDetail::SetAll(bool active) {
    for (const engine::Ref<engine::GameObject>& object : allActive) {
        if (object) CullingRefresh::Switch(*object, active);
    }
}
