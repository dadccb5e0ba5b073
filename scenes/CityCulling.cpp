/*
 * Walks the layout and the built world side by side and gives the built objects their culling
 * components. A single prop gets the component of its kind, while a group's root gets one
 * ManageObjectDetail that holds its children. The world has to be built first, and the marking
 * done before anything gathers the marked objects.
 */
#include "scenes/CityCulling.h"

#include "engine/core/GameObject.h"
#include "quality/DistanceObject.h"
#include "quality/DistanceObjectMini.h"
#include "quality/DistanceObjectMission.h"
#include "quality/DistanceObjectTrack.h"
#include "quality/ManageObjectDetail.h"
#include "world/CityLayout.h"
#include "world/CityWorld.h"

void CityCulling::Attach(const city::CityLayout& layout, const city::CityWorld& world) {
    using city::PropKind;
    // Index i must mean the same prop in both lists; the loop ends with the shorter one.
    for (std::size_t i = 0; i < world.props.size() && i < layout.props.size(); ++i) {
        engine::GameObject* prop = world.props[i];
        switch (layout.props[i].kind) {
            case PropKind::StreetLamp:
            case PropKind::Sign:
                prop->AddComponent<DistanceObject>();
                break;
            case PropKind::Hydrant:
                prop->AddComponent<DistanceObjectMini>();
                break;
            case PropKind::Landmark:
                prop->AddComponent<DistanceObjectTrack>();
                break;
            case PropKind::Barrier:
                prop->AddComponent<DistanceObjectMission>();
                break;
            case PropKind::Bench:
            case PropKind::Bin:
                break;  // culled with their group
        }
    }
    for (std::size_t g = 0; g < world.propGroups.size() && g < layout.propGroups.size(); ++g) {
        engine::GameObject* root = world.propGroups[g];
        auto* group = root->AddComponent<ManageObjectDetail>();
        group->DistanceMult = layout.propGroups[g].distanceMult;
        // The children are listed once, here, so one parented to the root later does not join the
        // group.
        for (int c = 0; c < root->transform()->childCount(); ++c)
            group->allActive.emplace_back(root->transform()->GetChild(c)->gameObject());
    }
}
