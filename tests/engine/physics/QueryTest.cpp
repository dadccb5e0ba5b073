/*
 * Builds small scenes of boxes and one textured panel and checks what rays, sphere casts and
 * overlaps report about them. Expected distances follow from the box sizes, which are full widths
 * around the centre. Several tests query straight after building, with no Run, so new colliders
 * must be found before the first step. Others step the world first, to see that queries follow
 * child parts and moved objects.
 */
#include <memory>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A 2 m square facing -z with texture coordinates 0..1 across it, as a car body panel is painted.
std::shared_ptr<CollisionMesh> Panel() {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Wound so that both normals point to -z. Triangle 0 is the half where x is greater than y,
    // triangle 1 the other half.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    // One pair per vertex, in vertex order, so a point's coordinate is (x + 1) / 2 and (y + 1) /
    // 2.
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return mesh;
}

}  // namespace

TEST_F(PhysicsTest, RaysHonourTheLayerMaskAndTheTriggerChoice) {
    GameObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->SetLayer(9);
    GameObject* zone = StaticBox("Zone", {0, 2, 0}, {4, 1, 4});
    // The zone's top is at 2.5 and the floor's at 0, so a ray from above meets the trigger first
    // and reaches the floor when triggers are skipped.
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);

    struct Case {
        const char* name;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
    };
    // With the floor masked out the zone is still on a taken layer, so that case misses because
    // triggers are ignored, not because of the mask.
    const Case cases[] = {
        {"everything", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "Zone"},
        {"skipping triggers", Physics::AllLayers, QueryTriggerInteraction::Ignore, "Floor"},
        {"floor layer only", 1 << 9, QueryTriggerInteraction::Collide, "Floor"},
        {"floor masked out", ~(1 << 9), QueryTriggerInteraction::Ignore, nullptr},
        {"nothing", 0, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 20.0f, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (found) {
            EXPECT_EQ(hit.collider()->gameObject()->name(), c.expected) << c.name;
        }
    }
    // A static setting, so it is turned back on below once the ray has been cast.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Floor")
        << "the global choice applies to UseGlobal";
    Physics::SetQueriesHitTriggers(true);
    // Still the hit of the ray cast with triggers off: from y = 5 down to the floor's top at 0.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The floor is 5 away and the reach is 4.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.0f, 1 << 9))
        << "too short to reach it";
}

TEST_F(PhysicsTest, RayOnATexturedMeshReturnsTheTextureCoordinateUnderIt) {
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetPosition({5, 1, 3});
    door->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    // Stretched along x alone. The texture coordinate must not change with the scale, since it
    // belongs to the mesh.
    door->transform()->SetLocalScale({2, 1, 1});
    door->AddComponent<MeshCollider>()->SetSharedMesh(Panel());

    struct Case {
        Vector3 local;  // point on the panel, mesh space
        Vector2 uv;
    };
    // The point (0.5, -0.5) gives 1.5 / 2 = 0.75 and 0.5 / 2 = 0.25; x is greater than y, so it
    // lies on triangle 0.
    for (const Case& c :
         {Case{{0.1f, -0.3f, 0}, {0.55f, 0.35f}}, Case{{0.5f, -0.5f, 0}, {0.75f, 0.25f}},
          Case{{-0.8f, 0.6f, 0}, {0.1f, 0.8f}}}) {
        const Vector3 target = door->transform()->TransformPoint(c.local);
        // Starts 5 behind the point along forward, on the side the panel faces, so the ray meets
        // its front.
        const Vector3 from = target - door->transform()->forward() * 5.0f;
        RaycastHit hit;
        // The direction is 5 long and not normalised, while the distance checked below is still 5
        // in world units.
        ASSERT_TRUE(Physics::Raycast(from, target - from, hit));
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-3f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-3f);
        EXPECT_EQ(hit.triangleIndex, c.uv.x > c.uv.y ? 0 : 1);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    }
    RaycastHit hit;
    // The turned door begins beyond x = 3, so nothing lies under the origin until the block is
    // added.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    StaticBox("Block", {0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, -1) << "other shapes have no triangles";
}

TEST_F(PhysicsTest, HitsOnAChildColliderNameTheBodyAndTheRoot) {
    GameObject* car = Box("Car", {0, 10, 0}, {2, 1, 4}, 1000.0f);
    // Keeps the car at y = 10 during Run, so the ray at that height still meets it.
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* bumper = GameObject::Create("Bumper", car->transform());
    bumper->transform()->SetLocalPosition({0, 0, 2.5f});
    bumper->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 0.5f});
    Run(0.1f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider()->gameObject(), bumper);
    EXPECT_EQ(hit.rigidbody(), car->GetComponent<Rigidbody>());
    // The collider is the bumper's, but the hit's transform is that of the body's object.
    EXPECT_EQ(hit.transform(), car->transform());
    EXPECT_EQ(hit.root(), car);
    // The bumper's front face is at 2.5 + 0.25 = 2.75, and 10 - 2.75 = 7.25.
    EXPECT_NEAR(hit.distance, 7.25f, 1e-3f);

    const auto all = Physics::RaycastAll({0, 10, 10}, {0, 0, -1});
    ASSERT_EQ(all.size(), 2u) << "each collider once";
    // Nearest first: the bumper at 7.25, then the car's own box at 8.
    EXPECT_EQ(all[0].collider()->gameObject(), bumper);
    EXPECT_EQ(all[1].collider()->gameObject(), car);
}

// A car's parts on different layers: a query meets the parts its mask takes, whichever part of
// the body they are, and passes through the others to what lies beyond.
TEST_F(PhysicsTest, QueriesThroughABodyMeetOnlyThePartsTheirMaskTakes) {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20})->SetLayer(9);
    GameObject* car = Box("Car", {0, 2, 0}, {2, 1, 4}, 1000.0f);
    car->SetLayer(8);
    // Kinematic, so the car hangs above the floor instead of falling while the world steps.
    car->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* roof = GameObject::Create("Roof", car->transform());
    roof->transform()->SetLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
    // The layer is set after the collider was added, so the query has to go by the new layer.
    roof->SetLayer(13);
    Run(0.1f);

    struct Case {
        const char* name;
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {"every layer", Physics::AllLayers, "Roof"},
        {"the body's layer", 1 << 8, "Car"},
        {"the roof's layer", 1 << 13, "Roof"},
        {"neither part", (1 << 9) | (1 << 14), "Floor"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f, c.mask)) << c.name;
        EXPECT_EQ(hit.collider()->gameObject()->name(), c.expected) << c.name;
        ASSERT_TRUE(Physics::SphereCast({0, 10, 0}, 0.3f, {0, -1, 0}, hit, 20.0f, c.mask))
            << c.name;
        EXPECT_EQ(hit.collider()->gameObject()->name(), c.expected) << c.name;
        const auto all = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20.0f, c.mask);
        ASSERT_FALSE(all.empty()) << c.name;
        EXPECT_EQ(all.front().collider()->gameObject()->name(), c.expected) << c.name;
    }
    // The sphere reaches down to 2.5, the top of the car's box, yet the mask leaves the roof as
    // the one result.
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.5f, 1 << 13).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 3, 0}, 0.5f, 1 << 14).empty());
}

TEST_F(PhysicsTest, SphereCastsAndOverlapsFindTheRightColliders) {
    StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
    GameObject* pole = StaticBox("Pole", {3, 0, 5}, {0.2f, 4, 0.2f});
    pole->SetLayer(9);

    RaycastHit hit;
    // The pole's near side is at x = 2.9, far outside the radius of 0.6, so the sphere passes it
    // and goes on to the wall.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 8.9f, 0.02f) << "the sphere stops a radius before the face";
    // Now the pole is 0.4 to the side, within the radius. The wall's edge at x = 2 is within it
    // too but farther along, so the pole must win.
    ASSERT_TRUE(Physics::SphereCast({2.5f, 0, 0}, 0.6f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Pole")
        << "a ray would pass it, the sphere does not";
    // The mask drops layer 9 and also layer 0, because the sphere would otherwise catch the edge
    // of the wall.
    EXPECT_FALSE(Physics::SphereCast({2.5f, 0, 0}, 0.6f, {0, 0, 1}, hit, 20.0f, ~(1 << 9) & ~1));

    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({2, 0, 7}, 2.8f))
        names.push_back(c->gameObject()->name());
    // The pole is about 2.1 from the centre and the wall 2.5, so the order is not by distance;
    // here it matches the order of creation.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Pole"}));
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 7}, 2.8f, 1 << 9).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -20}, 1.0f).empty());
}

TEST_F(PhysicsTest, DownwardRaysOnAHugeGroundBoxAreExact) {
    StaticBox("City", {0, -0.5f, 0}, {4000, 1, 4000});
    // The points go out to 1900 on a box that ends at 2000, where a small relative error would
    // already exceed the tolerance.
    for (const float x : {0.0f, 333.3f, 1500.0f, -1900.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 0.6f, x * 0.5f}, {0, -1, 0}, hit, 1.0f));
        EXPECT_NEAR(hit.distance, 0.6f, 1e-3f) << x;
    }
}

// The world only looks at what moved; things that stood still a long time (a static wall, a
// sleeping kinematic car) must still be found where game code puts them, also when only their
// parent was moved.
TEST_F(PhysicsTest, ThingsThatStoodStillAreFoundWhereTheyWereMoved) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* wall = StaticBox("Wall", {0, 1, 0}, {1, 2, 1});
    // The holder stands at the origin, so joining it leaves the wall in place.
    wall->transform()->SetParent(holder->transform());
    GameObject* parked = Box("Parked", {20, 1, 0}, {1, 2, 1});
    parked->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // Long enough at rest that the moves below come as a change to things that have stood still.
    Run(2.0f);

    // Moves the wall through its parent alone; its own local position is not touched.
    holder->transform()->SetPosition({0, 0, 10});
    parked->transform()->SetPosition({20, 1, 10});
    Run(0.1f);
    struct Case {
        Vector3 from;
        const char* expected;  // nullptr: no hit
    };
    // Each object is looked for at its new place and at its old one, so bounds left behind would
    // show as a hit where none is expected.
    const Case cases[] = {
        {{0, 5, 10}, "Wall"}, {{0, 5, 0}, nullptr}, {{20, 5, 10}, "Parked"}, {{20, 5, 0}, nullptr}};
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.from, {0, -1, 0}, hit, 10.0f);
        ASSERT_EQ(found, c.expected != nullptr) << c.from.x << " " << c.from.z;
        if (found) {
            EXPECT_EQ(hit.collider()->gameObject()->name(), c.expected);
        }
    }
}
