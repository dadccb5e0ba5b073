#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DistanceObject;
class DistanceObjectMini;
class DistanceObjectMission;
class DistanceObjectTrack;

// Shows and hides the marked scenery by its ground-plane distance to the camera, in the frames
// of a culling refresh. The markers are collected once, hidden ones included; scenery made later
// is not managed.
class ManageObject : public engine::Behaviour {
public:
    static constexpr const char* viewerName = "Main Camera";

    engine::Ref<engine::GameObject> player;  // the viewer
    std::vector<engine::Ref<DistanceObject>> allDistanceObject;
    std::vector<engine::Ref<DistanceObjectMini>> allDistanceObjectMini;
    std::vector<engine::Ref<DistanceObjectTrack>> allDistanceObjectTrack;
    std::vector<engine::Ref<DistanceObjectMission>> allDistanceObjectMission;

    void Awake() override;
    void Update() override;

    // One pass over every marker, from the viewer's position.
    void Refresh();

private:
    template <class Marker, class Limit>
    void Pass(const std::vector<engine::Ref<Marker>>& markers, Limit limit);
};
