/*
 * Gathers the marked scenery into four lists at Awake and, in frames where
 * Config::refreshObjectQuality is set, compares the markers' distances from the viewer with a
 * limit and switches their objects. Refresh runs one Pass per kind of marker, each with its own
 * rule for the limit. The switching goes through CullingRefresh, which keeps the counts.
 */
#include "quality/ManageObject.h"

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "quality/CullingRefresh.h"
#include "quality/DistanceObject.h"
#include "quality/DistanceObjectMini.h"
#include "quality/DistanceObjectMission.h"
#include "quality/DistanceObjectTrack.h"

namespace {

template <class Marker>
std::vector<engine::Ref<Marker>> Collect() {
    std::vector<engine::Ref<Marker>> found;
    // Inactive objects are asked for too, or scenery that starts hidden could never be shown.
    for (Marker* marker : engine::GameObject::FindObjectsOfType<Marker>(true))
        found.emplace_back(marker);
    return found;
}

}  // namespace

void ManageObject::Awake() {
    player = engine::GameObject::Find(viewerName);
    allDistanceObject = Collect<DistanceObject>();
    allDistanceObjectMini = Collect<DistanceObjectMini>();
    allDistanceObjectTrack = Collect<DistanceObjectTrack>();
    allDistanceObjectMission = Collect<DistanceObjectMission>();
}

void ManageObject::Update() {
    if (Config::refreshObjectQuality) Refresh();
}

template <class Marker, class Limit>
void ManageObject::Pass(const std::vector<engine::Ref<Marker>>& markers, Limit limit) {
    // Refresh has made sure of the viewer before any Pass.
    const engine::Vector3 viewer = player->transform()->position();
    for (const engine::Ref<Marker>& marker : markers) {
        if (!marker) continue;  // destroyed since it was collected
        const float d = Utils::DistanceFast(marker->transform()->position(), viewer);
        CullingRefresh::Switch(*marker->gameObject(), d <= limit(*marker));
    }
}

// A viewer that is gone is looked for again at the next refresh.
void ManageObject::Refresh() {
    if (!player) player = engine::GameObject::Find(viewerName);
    if (!player) return;
    const float distance = Config::ObjectDistance;
    Pass(allDistanceObject, [distance](const DistanceObject&) { return distance; });
    // With an ObjectDistance of 300, small scenery goes beyond 100.
    Pass(allDistanceObjectMini, [distance](const DistanceObjectMini&) { return distance / 3.0f; });
    Pass(allDistanceObjectTrack, [](const DistanceObjectTrack& m) { return m.DistanceMax; });
    // Has to come before the last pass, the one that a running mission suspends.
    if (Config::MissionStep != Config::mstepNone) return;
    Pass(allDistanceObjectMission, [distance](const DistanceObjectMission&) { return distance; });
}
