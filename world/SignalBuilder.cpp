/*
 * Builds one object per signal head with three lamp objects under it, while poles and housings go
 * into shared batches. Build calls Head for each layout entry, emits the batches under the same
 * root, and returns the heads.
 */
#include "world/SignalBuilder.h"

#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/SceneryBuilder.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

constexpr float kPoleHeight = 3.2f;
constexpr float kLampSpacing = 0.32f;
const engine::Color kPole{0.18f, 0.19f, 0.20f};

struct Lamp {
    const char* name;
    engine::Color color;
    float height;  // above the pole's foot
};

// From the bottom up the lamps sit at 3.2, 3.52 and 3.84 m. The names matter: Head compares them
// to choose the lit lamp.
const Lamp kLamps[] = {{"Red", {1.0f, 0.1f, 0.05f}, kPoleHeight + 2 * kLampSpacing},
                       {"Amber", {1.0f, 0.65f, 0.05f}, kPoleHeight + kLampSpacing},
                       {"Green", {0.1f, 1.0f, 0.3f}, kPoleHeight}};

}  // namespace

engine::GameObject* SignalBuilder::Head(const SignalHead& head, engine::Transform* parent) {
    const std::string name =
        "Signal" + std::to_string(head.junction) + "_" + std::to_string(head.road);
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(WorldLayers::kSmall);
    go->transform()->SetPositionAndRotation(head.pose.position, head.pose.rotation());
    const engine::Vector3 foot = head.pose.position;
    MeshBatch& batch = batches_.At(foot.x, foot.z, WorldLayers::kSmall, WorldMaterials::Plain(),
                                   SceneryBuilder::BatchCellOf(WorldLayers::kSmall));
    batch.Box(foot, {0.18f, kPoleHeight + 3 * kLampSpacing, 0.18f}, head.pose.yaw, kPole, kPole);
    const engine::Vector3 housing =
        foot + head.pose.forward() * 0.15f + engine::Vector3{0, kPoleHeight - 0.2f, 0};
    // The housing runs from 3.0 to 4.06 m above the foot, enough to back all three lamps. Its
    // front face lies 0.25 m ahead of the pole's centre, so the lamps, set at 0.26 m, stand out
    // from it.
    batch.Box(housing, {0.36f, 3 * kLampSpacing + 0.1f, 0.2f}, head.pose.yaw, kPole, kPole);
    const bool go0 = head.signalGroup == 0;
    for (const Lamp& lamp : kLamps) {
        engine::GameObject* l = engine::GameObject::Create(lamp.name, go->transform());
        l->SetLayer(WorldLayers::kSmall);
        l->transform()->SetLocalPosition({0.0f, lamp.height, 0.26f});
        l->transform()->SetLocalScale({0.22f, 0.22f, 0.05f});
        l->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box());
        auto* renderer = l->AddComponent<engine::MeshRenderer>(WorldMaterials::Glow(lamp.color));
        // Compared as strings, since == on two char pointers would compare addresses. A group
        // other than 0 starts on red, and amber starts off.
        const bool lit = std::string(lamp.name) == (go0 ? "Green" : "Red");
        renderer->SetStaticCulling(true);
        renderer->SetEnabled(lit);
    }
    return go;
}

std::vector<engine::GameObject*> SignalBuilder::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TrafficSignals", parent);
    std::vector<engine::GameObject*> heads;
    for (const SignalHead& head : layout_.signals) heads.push_back(Head(head, root->transform()));
    // Emitted after the loop, once every head has added its pole and housing.
    batches_.Emit("SignalPoles", root->transform());
    return heads;
}

}  // namespace city
