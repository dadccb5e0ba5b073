#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/GriddedBroadphase.h"
#include "engine/physics/SparseDynamicsWorld.h"

namespace {

// Records the proxies a query hands on, in order.
struct Recorder : btBroadphaseRayCallback {
    Recorder(const btVector3& from, const btVector3& to) {
        btVector3 direction = to - from;
        m_lambda_max = direction.length();
        direction /= m_lambda_max;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
    }
    bool process(const btBroadphaseProxy* proxy) override {
        seen.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> seen;
};

// Records, for every pair the broadphase offers the pair cache, the proxy met by the moved one.
struct PairRecorder : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        met.push_back(a == moved ? b : a);
        return true;
    }
    const btBroadphaseProxy* moved = nullptr;
    mutable std::vector<const btBroadphaseProxy*> met;
};

// Records the leaves a tree collision reaches, in order.
struct LeafRecorder : btDbvt::ICollide {
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a != b) met.push_back(static_cast<const btBroadphaseProxy*>(a->data));
    }
    std::vector<const btBroadphaseProxy*> met;
};

// A broadphase full of boxes the size of a city's, some of them moving, stopping, starting
// again, going away or being added, a few too large for the columns or out beyond them. Every
// query must hand on the proxies Bullet's own walk of the same trees reaches, in its order, and a
// moved proxy must meet the ones Bullet's collision of its leaf with the trees meets, in order.
class GriddedBroadphaseTest : public ::testing::Test {
protected:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    engine::GriddedBroadphase broadphase;
    std::mt19937 random{7};
    std::vector<btBroadphaseProxy*> proxies;
    PairRecorder pairs;
    std::size_t collided = 0;

    GriddedBroadphaseTest() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairs);
    }

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }

    void Add(const btVector3& centre, const btVector3& half) {
        proxies.push_back(broadphase.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE,
                                                 nullptr, 1, -1, &dispatcher));
    }
    void AddCity() {
        for (int i = 0; i < 1500; ++i) {
            const btVector3 centre(Uniform(-600, 600), Uniform(0, 20), Uniform(-600, 600));
            const float size = i % 3 == 0 ? Uniform(0.2f, 1.0f) : Uniform(8, 32);
            Add(centre, btVector3(size, Uniform(0.2f, 10), size * Uniform(0.5f, 2)));
        }
        Add(btVector3(0, -1, 0), btVector3(1000, 1, 1000));
        Add(btVector3(3000, 0, 0), btVector3(5, 5, 5));
    }
    void Move(btBroadphaseProxy* proxy, const btVector3& by) {
        pairs.moved = proxy;
        pairs.met.clear();
        // Bullet marks a cleanup exactly when the leaf changed and it collides it with the trees.
        const bool cleanup = broadphase.m_needcleanup;
        broadphase.m_needcleanup = false;
        broadphase.setAabb(proxy, proxy->m_aabbMin + by, proxy->m_aabbMax + by, &dispatcher);
        LeafRecorder walked;
        if (broadphase.m_needcleanup) {
            const btDbvtNode* leaf = static_cast<btDbvtProxy*>(proxy)->leaf;
            broadphase.m_sets[1].collideTTpersistentStack(broadphase.m_sets[1].m_root, leaf,
                                                          walked);
            broadphase.m_sets[0].collideTTpersistentStack(broadphase.m_sets[0].m_root, leaf,
                                                          walked);
        }
        broadphase.m_needcleanup = broadphase.m_needcleanup || cleanup;
        ASSERT_EQ(pairs.met, walked.met);
        collided += walked.met.size() > 1 ? 1 : 0;
    }
    void Step(int step) {
        for (std::size_t i = 0; i < 60; ++i) {
            // Some move all the time, some for a while, some now and then.
            const bool moves = i < 20 || (i < 40 && (step / 25) % 2 == 0) || step % 37 == int(i);
            if (moves) Move(proxies[i * 7], btVector3(Uniform(-1, 1), 0, Uniform(-1, 1)));
        }
        if (step % 50 == 10) {
            broadphase.destroyProxy(proxies.back(), &dispatcher);
            proxies.pop_back();
            Add(btVector3(Uniform(-600, 600), 1, Uniform(-600, 600)), btVector3(2, 1, 4));
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    void ExpectSameAsTrees(const btVector3& from, const btVector3& to, const btVector3& boxMin,
                           const btVector3& boxMax) {
        Recorder gridded(from, to), walked(from, to);
        broadphase.rayTest(from, to, gridded, boxMin, boxMax);
        broadphase.btDbvtBroadphase::rayTest(from, to, walked, boxMin, boxMax);
        ASSERT_EQ(gridded.seen, walked.seen)
            << "ray from (" << from.x() << ", " << from.y() << ", " << from.z() << ")";
    }
    ~GriddedBroadphaseTest() override {
        for (btBroadphaseProxy* proxy : proxies) broadphase.destroyProxy(proxy, &dispatcher);
    }
};

TEST_F(GriddedBroadphaseTest, QueriesAndMovesMeetWhatTheTreesMeetInTheirOrder) {
    AddCity();
    const btVector3 point(0, 0, 0);
    const btVector3 sphere(1.5f, 1.5f, 1.5f);
    std::size_t reached = 0, several = 0;
    for (int step = 0; step < 300; ++step) {
        Step(step);
        for (int r = 0; r < 20; ++r) {
            const btVector3 from(Uniform(-650, 650), Uniform(0, 30), Uniform(-650, 650));
            // Wheel and ground rays straight down, probes along the ground, a few long ones.
            const float length = r % 5 == 0 ? Uniform(200, 2000) : Uniform(0.5f, 40);
            const btVector3 direction =
                r % 2 == 0
                    ? btVector3(0, -1, 0)
                    : btVector3(Uniform(-1, 1), Uniform(-0.2f, 0.2f), Uniform(-1, 1)).normalized();
            const btVector3 to = from + direction * length;
            ExpectSameAsTrees(from, to, point, point);
            ExpectSameAsTrees(from, to, -sphere, sphere);
            // Straight down just inside a leaf's corner: a graze that only the exact bounds find.
            const auto* proxy =
                static_cast<const btDbvtProxy*>(proxies[(step * 20 + r) % proxies.size()]);
            const btVector3 corner = proxy->leaf->volume.Maxs() - btVector3(0.01f, -1, 0.01f);
            ExpectSameAsTrees(corner, corner - btVector3(0, 5, 0), point, point);
            Recorder count(from, to);
            broadphase.rayTest(from, to, count);
            reached += count.seen.empty() ? 0 : 1;
            several += count.seen.size() > 1 ? 1 : 0;
        }
    }
    // The queries met leaves, and often more than one, so their order was put to the test.
    EXPECT_GT(reached, 3000u);
    EXPECT_GT(several, 1000u);
    EXPECT_GT(collided, 500u) << "moved proxies met several others";
}

// Hundreds of traffic cars moving at once are answered by the trees; once they stop, the columns
// take over again and must hold every one of them.
TEST_F(GriddedBroadphaseTest, ACrowdOfMoversFallsBackToTheTreesAndIsFiledWhenItStops) {
    AddCity();
    for (int step = 0; step < 40; ++step) {
        if (step < 20) {
            for (std::size_t i = 0; i < 200; ++i)
                Move(proxies[i * 7], btVector3(Uniform(-1, 1), 0, Uniform(-1, 1)));
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
        for (int r = 0; r < 20; ++r) {
            const auto* proxy = static_cast<const btDbvtProxy*>(
                proxies[static_cast<std::size_t>(step * 20 + r) % 200 * 7]);
            const btVector3 corner = proxy->leaf->volume.Maxs() - btVector3(0.01f, -1, 0.01f);
            ExpectSameAsTrees(corner, corner - btVector3(0, 5, 0), btVector3(0, 0, 0),
                              btVector3(0, 0, 0));
        }
    }
    EXPECT_GT(collided, 100u) << "moved proxies met several others";
}

// Parked cars: kinematic bodies that drove a little and came to rest. The world takes them off
// the broadphase's update lists, so they stay in its moving tree with the bounds Bullet widened
// while they moved; rays that only cross that widening must still find them.
TEST_F(GriddedBroadphaseTest, RestingBodiesAreFoundWithinTheirWidenedBounds) {
    btSequentialImpulseConstraintSolver solver;
    engine::SparseDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    btBoxShape box(btVector3(1, 0.7f, 2));
    std::vector<std::unique_ptr<btRigidBody>> cars;
    for (int i = 0; i < 40; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &box);
        auto car = std::make_unique<btRigidBody>(info);
        car->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(i * 6.0f - 120, 0.7f, 0)));
        car->setCollisionFlags(car->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        car->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(car.get());
        cars.push_back(std::move(car));
    }
    for (int step = 0; step < 30; ++step) {
        for (auto& car : cars) {
            btTransform pose = car->getWorldTransform();
            if (step < 10) pose.setOrigin(pose.getOrigin() + btVector3(0.3f, 0, 0.2f));
            car->setWorldTransform(pose);
            if (step == 12) world.Rest(*car);
        }
        world.stepSimulation(0.02f, 0);
    }
    int widened = 0;
    for (auto& car : cars) {
        const auto* proxy = static_cast<const btDbvtProxy*>(car->getBroadphaseHandle());
        const btVector3 edge = proxy->leaf->volume.Maxs() - btVector3(0.01f, -1, 0.01f);
        if (edge.x() > proxy->m_aabbMax.x()) ++widened;
        ExpectSameAsTrees(edge, edge - btVector3(0, 5, 0), btVector3(0, 0, 0), btVector3(0, 0, 0));
    }
    EXPECT_GT(widened, 0) << "no resting car kept widened bounds";
    for (auto& car : cars) world.removeRigidBody(car.get());
}

}  // namespace
