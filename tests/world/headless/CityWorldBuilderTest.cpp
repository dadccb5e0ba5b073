/*
 * Builds the free-flight city once as game objects and questions it through the engine: finding
 * objects by name, casting rays, reading the terrain's splat map and walking the tree under the
 * root. The expected values come from the layout that the world was built from, so the tests hold
 * objects against records. Set-up has to create the runtime before the build, and the runtime and
 * world_ are then shared by the tests, which read them without changing them. Layers and masks
 * from WorldLayers tie the checks together, since they decide what a ray, the camera or culling
 * takes notice of.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "world/CityGenerator.h"
#include "world/CityWorldBuilder.h"
#include "world/WorldLayers.h"

namespace {

using city::WorldLayers;
using engine::GameObject;
using engine::Vector3;

// The splat lookup the player car makes: the first layer above one half, else layer 0.
int TextureIdAt(const engine::Terrain& terrain, const Vector3& p) {
    const auto& data = *terrain.terrainData();
    const Vector3 origin = terrain.GetPosition();
    // The offset from the terrain's corner becomes a fraction of its size and then a cell: with
    // the corner at -2000, a size of 4000 and 1000 cells, x = 0 gives cell 500. The point must lie
    // inside the terrain, as its far edge would already give 1000, one past the last cell.
    const int x = static_cast<int>((p.x - origin.x) / data.size().x * data.alphamapWidth());
    const int z = static_cast<int>((p.z - origin.z) / data.size().z * data.alphamapHeight());
    for (int l = 0; l < data.alphamapLayers(); ++l) {
        // The test is strict: where two layers share a cell half and half, neither wins and the
        // answer is layer 0.
        if (data.GetAlphamap(x, z, l) > 0.5f) return l;
    }
    return 0;
}

// Lists the root and everything below it, level by level, with the vector serving as its own
// queue.
std::vector<GameObject*> Descendants(GameObject* root) {
    std::vector<GameObject*> all{root};
    // Goes by index because push_back may move the vector's storage, which would break an
    // iterator; size() is read anew so that added children are visited too.
    for (size_t i = 0; i < all.size(); ++i) {
        for (engine::Transform* child : all[i]->transform()->children())
            all.push_back(child->gameObject());
    }
    return all;
}

// One city for the whole suite: building it is the expensive part.
class CityWorldBuilderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        runtime_ = std::make_unique<engine::Runtime>();
        // The scope has to stay open while the city is built and closes at the end of set-up.
        engine::ConstructionScope scope;
        world_ = city::CityWorldBuilder::Build(Layout());
    }
    static void TearDownTestSuite() { runtime_.reset(); }
    static const city::CityLayout& Layout() { return city::CityGenerator::FreeFlight(); }

    static std::unique_ptr<engine::Runtime> runtime_;
    static city::CityWorld world_;
};

std::unique_ptr<engine::Runtime> CityWorldBuilderTest::runtime_;
city::CityWorld CityWorldBuilderTest::world_;

TEST_F(CityWorldBuilderTest, NamedObjectsTheGameLooksUp) {
    for (const char* name : {"MainStars", "TrafficCarsContainer", "CityCenter",
                             "ArrestAllContainers", "Terrain", "SpawnSpots", "Directional Light"}) {
        EXPECT_NE(GameObject::Find(name), nullptr) << name;
    }
    GameObject* stars = GameObject::Find("MainStars");
    ASSERT_EQ(stars->transform()->childCount(), 10);
    for (engine::Transform* star : stars->transform()->children()) {
        auto* trigger = star->gameObject()->GetComponent<engine::SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
    }
    GameObject* network = GameObject::Find("ArrestAllContainers");
    EXPECT_EQ(network->transform()->childCount(), static_cast<int>(Layout().districts.size()));
    for (engine::Transform* district : network->transform()->children()) {
        EXPECT_NE(district->Find("Center"), nullptr);
        // More than one child means that the district holds something besides its Center.
        EXPECT_GT(district->childCount(), 1);
    }
    EXPECT_EQ(world_.spawnSpotObjects.size(), Layout().spawnSpots.size());
}

// The car's shadow ray and the traffic's ground ray look down with mask 0xe200: on every kind
// of road, bridges included, they must meet the road at the lane's height.
TEST_F(CityWorldBuilderTest, RaysDownOntoRoadsHitTheGroundLayers) {
    const auto& layout = Layout();
    int bridges = 0;
    // Tests one lane in 37, at its middle point, to keep the number of rays down.
    for (size_t i = 0; i < layout.lanes.size(); i += 37) {
        const auto& lane = layout.lanes[i];
        const Vector3 p = lane.points[lane.points.size() / 2];
        engine::RaycastHit hit;
        // The ray starts 5 above the lane and is 20 long, so it would also hit a surface up to 15
        // too low; the height check below then reports how far off it is.
        ASSERT_TRUE(engine::Physics::Raycast(p + Vector3{0, 5, 0}, Vector3::down(), hit, 20.0f,
                                             WorldLayers::kGroundMask))
            << "lane " << lane.id;
        EXPECT_NEAR(hit.point.y, p.y, 0.1f) << "lane " << lane.id;
        // The mask 0xe200 has bits 9, 13, 14 and 15 set, so objects on several layers could answer
        // the ray. The hit must be the ground itself and not something standing on the lane.
        EXPECT_EQ(hit.collider()->gameObject()->layer(), WorldLayers::kGround)
            << "lane " << lane.id;
    }
    for (const auto& b : layout.bridges) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(b.center + Vector3{0, 5, 0}, Vector3::down(), hit,
                                             20.0f, WorldLayers::kGroundMask));
        EXPECT_NEAR(hit.point.y, b.deckY, 0.05f);
        ++bridges;
    }
    EXPECT_GT(bridges, 0);
}

TEST_F(CityWorldBuilderTest, TerrainSplatAnswersPerLayer) {
    const auto& layout = Layout();
    auto* terrain = world_.terrain->GetComponent<engine::Terrain>();
    ASSERT_NE(terrain, nullptr);
    ASSERT_EQ(terrain->terrainData()->alphamapLayers(), city::kGroundLayerCount);
    // Takes a road a third of the way through the list, which must have a forward lane.
    const auto& lane = layout.lanes[layout.roads[layout.roads.size() / 3].forwardLanes.front()];
    const Vector3 road = lane.points[lane.points.size() / 2];
    const Vector3 sand = layout.river.centerline[layout.river.centerline.size() / 2];
    const Vector3 dirt = layout.dirtPatches.front().center;
    const Vector3 grass{-1550.0f, 0.0f, -1300.0f};  // between the ring road and the rim
    struct Case {
        Vector3 at;
        city::GroundLayer expected;
    };
    // Asks each place twice, of the terrain's splat map and of the layout. This also pins the
    // numbering: a GroundLayer's value must be the index of its splat layer.
    for (const Case& c :
         {Case{road, city::GroundLayer::Road}, Case{sand, city::GroundLayer::Sand},
          Case{dirt, city::GroundLayer::Dirt}, Case{grass, city::GroundLayer::Grass}}) {
        EXPECT_EQ(TextureIdAt(*terrain, c.at), static_cast<int>(c.expected))
            << c.at.x << ", " << c.at.z;
        EXPECT_EQ(layout.GroundAt(c.at.x, c.at.z), c.expected);
    }
}

TEST_F(CityWorldBuilderTest, LayersAndTagsMatchTheMasks) {
    int walls = 0, parked = 0, camera = 0;
    // Layer 0 is allowed beside the named ones. An object on any other layer would be one that
    // these masks and cull distances were not set up for.
    const std::set<int> allowed{0,
                                WorldLayers::kIgnoreRaycast,
                                WorldLayers::kWater,
                                WorldLayers::kGround,
                                WorldLayers::kSmall,
                                WorldLayers::kMedium,
                                WorldLayers::kLarge};
    for (GameObject* go : Descendants(world_.root)) {
        EXPECT_TRUE(allowed.count(go->layer())) << go->name();
        if (go->CompareTag("Wall")) {
            ++walls;
            // A layer is a number and a mask a set of bits, so layer 9 is tested as 1 << 9, or
            // 0x200.
            EXPECT_TRUE((1 << go->layer()) & WorldLayers::kCameraObstacleMask) << go->name();
        }
        if (go->CompareTag("RigidKine")) {
            ++parked;
            auto* body = go->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            // Parked cars have a body that forces do not move.
            EXPECT_TRUE(body->isKinematic());
            EXPECT_TRUE((1 << go->layer()) & WorldLayers::kGroundMask);
        }
        const bool solid = go->GetComponent<engine::Collider>() &&
                           !go->GetComponent<engine::Collider>()->isTrigger();
        // Small solid things are exempt, so rays against the ground mask may pass through them;
        // anything else solid has to stop those rays.
        if (solid && go->layer() != WorldLayers::kSmall) {
            EXPECT_TRUE((1 << go->layer()) & WorldLayers::kGroundMask) << go->name();
        }
        // Counts solid things that stop the camera, leaving out the ground, which could otherwise
        // satisfy the check below by itself.
        camera += solid && ((1 << go->layer()) & WorldLayers::kCameraObstacleMask) &&
                  go->layer() != WorldLayers::kGround;
    }
    EXPECT_GT(walls, 0);
    EXPECT_EQ(parked, static_cast<int>(Layout().parkedCars.size()));
    EXPECT_GT(camera, 0);
}

// The chase camera's probe must stop in front of a tall building; the bonus stars and the water
// must never stop a ray (they are triggers on an ignored layer).
TEST_F(CityWorldBuilderTest, BuildingsStopTheCameraButTriggersDoNot) {
    const auto& layout = Layout();
    const auto tall =
        std::find_if(layout.buildings.begin(), layout.buildings.end(),
                     [](const city::Building& b) { return b.cull == city::CullSize::Large; });
    ASSERT_NE(tall, layout.buildings.end());
    // Stands 20 in front of the face towards -z, 5 above the base, looking along +z. With a
    // building 30 deep the face is 15 from the base and the cast starts 35 from it.
    const Vector3 from = tall->base + Vector3{0, 5, -0.5f * tall->size.z - 20.0f};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::SphereCast(from, 0.6f, Vector3::forward(), hit, 40.0f,
                                            WorldLayers::kCameraObstacleMask));
    // The cast's distance is how far the sphere's centre travels, so it ends one radius short of
    // the face, at 19.4.
    EXPECT_NEAR(hit.distance, 20.0f - 0.6f, 0.3f);
    for (const auto& star : layout.stars) {
        // The ray passes through the star's centre and ends 0.5 below it. Stars hang more than 0.5
        // above the road, so the road cannot be hit and a hit would come from the star or another
        // object in the way.
        EXPECT_FALSE(
            engine::Physics::Raycast(star.position + Vector3{0, 0.5f, 0}, Vector3::down(), 1.0f,
                                     WorldLayers::kGroundMask | WorldLayers::kCameraObstacleMask));
    }
}

TEST_F(CityWorldBuilderTest, WaterVolumesAndBridgeExceptions) {
    const auto& layout = Layout();
    ASSERT_EQ(world_.waterVolumes.size(), layout.waterVolumes.size());
    for (GameObject* v : world_.waterVolumes) {
        EXPECT_TRUE(v->CompareTag("WaterTop"));
        ASSERT_NE(v->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(v->GetComponent<engine::BoxCollider>()->isTrigger());
    }
    ASSERT_FALSE(world_.waterExcepts.empty());
    for (GameObject* e : world_.waterExcepts) {
        EXPECT_TRUE(e->CompareTag("WaterExcept"));
        ASSERT_NE(e->transform()->parent(), nullptr);
        // The exception has to hang directly under a water volume, as the parent is what is tested
        // here.
        EXPECT_TRUE(e->transform()->parent()->gameObject()->CompareTag("WaterTop"));
        // A car that falls off the bridge must still meet the water below the exception.
        const auto* box = e->GetComponent<engine::BoxCollider>();
        // The lower face of the box, taking it as centred on its object and not scaled: at a
        // height of 4 with a box 3 high it lies at 2.5.
        const float bottom = e->transform()->position().y - 0.5f * box->size().y;
        EXPECT_GT(bottom, layout.river.surfaceY);
    }
}

// Cameras cull a layer by the distance to a renderer's centre: a batch must be small against
// the shortest distance its layer is drawn to, or pieces beside the camera vanish with it.
TEST_F(CityWorldBuilderTest, BatchesAreSmallAgainstTheirCullDistance) {
    // The shortest draw distance by layer; objects on other layers are passed over below.
    const std::map<int, float> shortest{{WorldLayers::kSmall, 100.0f},
                                        {WorldLayers::kMedium, 200.0f},
                                        {WorldLayers::kLarge, 400.0f}};
    int batches = 0;
    for (GameObject* go : Descendants(world_.root)) {
        const auto* renderer = go->GetComponent<engine::Renderer>();
        const auto limit = shortest.find(go->layer());
        if (!renderer || limit == shortest.end()) continue;
        const Vector3 size = renderer->bounds().size();
        // Half the flat diagonal is how far a corner lies from the centre that culling measures
        // to. A batch of 60 by 80 reaches 50, which is fine on the medium layer (limit 90) but too
        // much on the small one (limit 45).
        EXPECT_LT(0.5f * std::hypot(size.x, size.z), 0.45f * limit->second) << go->name();
        ++batches;
    }
    // Makes sure that the loop found batches to measure at all.
    EXPECT_GT(batches, 100);
}

// Thousands of static objects are fine; per-frame callbacks on them are not.
TEST_F(CityWorldBuilderTest, StaticCityHasNoBehaviours) {
    int behaviours = 0;
    for (GameObject* go : Descendants(world_.root))
        behaviours += static_cast<int>(go->GetComponents<engine::Behaviour>().size());
    EXPECT_EQ(behaviours, 0);
    // The tree walk covers what hangs under the root, while this count covers the whole runtime. A
    // handful of updates is let through, but not one for each object.
    EXPECT_LT(runtime_->updateCount(), 5u);
}

}  // namespace
