/*
 * Turns the layout's props into scene objects. Build first makes a parent object for each prop
 * group, then one object per prop, and records both in the lists of world_. A prop's shape comes
 * from a table of boxes that MeshOf joins into one mesh; the mesh is kept, so props of the same
 * kind share it.
 */
#include "world/PropBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/MeshBatch.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

const engine::Color kMetal{0.42f, 0.44f, 0.47f};
const engine::Color kLamp{1.0f, 0.93f, 0.7f};
const engine::Color kRed{0.78f, 0.12f, 0.1f};
const engine::Color kWhite{0.92f, 0.92f, 0.9f};
const engine::Color kWood{0.45f, 0.3f, 0.18f};
const engine::Color kGreen{0.14f, 0.3f, 0.18f};
const engine::Color kTower{0.74f, 0.72f, 0.66f};
const engine::Color kAdvert{0.95f, 0.62f, 0.1f};

// A prop's mesh as boxes standing on their bases; props face +z, the way their yaw turns them
// (towards the road for lamps and benches).
struct Piece {
    // Centre of the piece's bottom face, in metres from the prop's own origin.
    engine::Vector3 base;
    engine::Vector3 size;
    float yaw;
    engine::Color side;
    engine::Color top;
};

// A barrier's slats, a slat's width apart.
constexpr float SlatX(int slat) { return -0.9f + 0.6f * slat; }

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid.
const std::vector<Piece>& PiecesOf(PropKind kind) {
    // The arm reaches 1.25 m out in front of the pole. The lamp head's top is at 5.75 + 0.15 = 5.9
    // m, which is the arm's underside, so the head hangs right below it.
    static const std::vector<Piece> lamp = {
        {{0, 0, 0}, {0.18f, 6.0f, 0.18f}, 0, kMetal, kMetal},
        {{0, 5.9f, 0.6f}, {0.12f, 0.12f, 1.3f}, 0, kMetal, kMetal},
        {{0, 5.75f, 1.2f}, {0.35f, 0.15f, 0.5f}, 0, kLamp, kMetal}};
    static const std::vector<Piece> hydrant = {
        {{0, 0, 0}, {0.32f, 0.7f, 0.32f}, 0, kRed, kRed},
        {{0, 0.35f, 0}, {0.5f, 0.14f, 0.14f}, 0, kRed, kRed},
        {{0, 0.7f, 0}, {0.22f, 0.12f, 0.22f}, 0, kRed, kRed}};
    static const std::vector<Piece> sign = {
        {{0, 0, 0}, {0.3f, 4.5f, 0.3f}, 0, kMetal, kMetal},
        {{0, 4.5f, 0}, {3.6f, 2.0f, 0.25f}, 0, kAdvert, kWhite}};
    // The pieces stack up: legs to 18 m, the body from 18 to 24 m and the cap from there to 25.5
    // m. A change to one height means moving the pieces above it.
    static const std::vector<Piece> landmark = {
        {{-3.5f, 0, -3.5f}, {0.5f, 18.0f, 0.5f}, 0, kMetal, kMetal},
        {{-3.5f, 0, 3.5f}, {0.5f, 18.0f, 0.5f}, 0, kMetal, kMetal},
        {{3.5f, 0, -3.5f}, {0.5f, 18.0f, 0.5f}, 0, kMetal, kMetal},
        {{3.5f, 0, 3.5f}, {0.5f, 18.0f, 0.5f}, 0, kMetal, kMetal},
        {{0, 18.0f, 0}, {9.0f, 6.0f, 9.0f}, 45, kTower, kTower},
        {{0, 24.0f, 0}, {5.0f, 1.5f, 5.0f}, 45, kRed, kRed}};
    static const std::vector<Piece> barrier = {
        {{SlatX(0), 0.3f, 0}, {0.6f, 0.5f, 0.2f}, 90, kRed, kWhite},
        {{SlatX(1), 0.3f, 0}, {0.6f, 0.5f, 0.2f}, 90, kWhite, kWhite},
        {{SlatX(2), 0.3f, 0}, {0.6f, 0.5f, 0.2f}, 90, kRed, kWhite},
        {{SlatX(3), 0.3f, 0}, {0.6f, 0.5f, 0.2f}, 90, kWhite, kWhite},
        {{-1.1f, 0, 0}, {0.12f, 0.8f, 0.12f}, 0, kMetal, kMetal},
        {{1.1f, 0, 0}, {0.12f, 0.8f, 0.12f}, 0, kMetal, kMetal}};
    // The back rest sits at negative z, so the open side of the bench faces +z.
    static const std::vector<Piece> bench = {
        {{0, 0, 0}, {1.8f, 0.45f, 0.5f}, 0, kWood, kWood},
        {{0, 0.45f, -0.22f}, {1.8f, 0.45f, 0.08f}, 0, kWood, kWood}};
    static const std::vector<Piece> bin = {{{0, 0, 0}, {0.5f, 0.9f, 0.5f}, 0, kGreen, kMetal}};
    switch (kind) {
        case PropKind::StreetLamp:
            return lamp;
        case PropKind::Hydrant:
            return hydrant;
        case PropKind::Sign:
            return sign;
        case PropKind::Landmark:
            return landmark;
        case PropKind::Barrier:
            return barrier;
        case PropKind::Bench:
            return bench;
        case PropKind::Bin:
            return bin;
    }
    return bin;
}

// Indexed by the value of PropKind, so the names must stand in the enum's order and a new kind
// needs an entry here. The length also sets the size of the mesh cache in MeshOf.
constexpr const char* kNames[] = {"Lamp", "Hydrant", "Sign", "Landmark", "Barrier", "Bench", "Bin"};

}  // namespace

std::shared_ptr<engine::Mesh> PropBuilder::MeshOf(PropKind kind) {
    static std::array<std::shared_ptr<engine::Mesh>, std::size(kNames)> meshes;
    auto& mesh = meshes[static_cast<std::size_t>(kind)];
    // Built on first use; later calls return the same object, so a change to it shows on the props
    // that share it.
    if (!mesh) {
        MeshBatch batch;
        for (const Piece& p : PiecesOf(kind)) batch.Box(p.base, p.size, p.yaw, p.side, p.top);
        mesh = batch.Build(kNames[static_cast<int>(kind)]);
    }
    return mesh;
}

// A landmark is for the skyline: the far plane's distance, not a scenery layer's.
int PropBuilder::LayerOf(PropKind kind) {
    return kind == PropKind::Landmark ? 0 : WorldLayers::kSmall;
}

void PropBuilder::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Props", parent);
    // Groups come first because the props below look up their parent by index. The list in world_
    // has to be empty at this point, or the layout's group numbers would pick the wrong object.
    for (std::size_t g = 0; g < layout_.propGroups.size(); ++g) {
        engine::GameObject* group =
            engine::GameObject::Create("PropGroup" + std::to_string(g), root->transform());
        group->transform()->SetPosition(layout_.propGroups[g].center);
        world_.propGroups.push_back(group);
    }
    for (std::size_t i = 0; i < layout_.props.size(); ++i) {
        const Prop& prop = layout_.props[i];
        // A negative group marks a prop that belongs to no group.
        engine::Transform* holder =
            prop.group >= 0 ? world_.propGroups[prop.group]->transform() : root->transform();
        // The number is the index in the layout's whole prop list, not a count per kind.
        engine::GameObject* go = engine::GameObject::Create(
            kNames[static_cast<int>(prop.kind)] + std::to_string(i), holder);
        go->SetLayer(LayerOf(prop.kind));
        go->transform()->SetPositionAndRotation(prop.pose.position, prop.pose.rotation());
        go->AddComponent<engine::MeshFilter>(MeshOf(prop.kind));
        go->AddComponent<engine::MeshRenderer>(WorldMaterials::Plain());
        world_.props.push_back(go);
    }
}

}  // namespace city
