/*
 * Runs one scripted scene in Bullet's plain discrete world and again in SparseDynamicsWorld, then
 * demands bit-identical poses. Scene owns the Bullet objects and hides which kind of world it
 * holds, and Simulate plays the same steps on either. The two runs differ only in the Rest and
 * Wake calls, which exist on the sparse world alone. A kinematic body has to be woken before its
 * pose changes again after a rest.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/SparseDynamicsWorld.h"

namespace {

// One Bullet world and everything in it, built the same way whatever kind of world it is.
struct Scene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the dispatcher, broadphase and solver it points to, so it is destroyed before
    // them.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Bullet takes half extents: this is a cube of side 1, and the slab is 40 by 1 by 40. The
    // bodies and blocks share these shapes, which therefore have to outlive them.
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape slab{btVector3(20.0f, 0.5f, 20.0f)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit Scene(bool sparse) {
        if (sparse) {
            world = std::make_unique<engine::SparseDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                                  &configuration);
        } else {
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                              &configuration);
        }
        world->setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes only for active objects, in both kinds of world.
        world->setForceUpdateAllAabbs(false);
    }
    // The object lists are declared after the world and so are destroyed before it; taking the
    // objects out first keeps the world from holding dangling pointers. Simulate has put back
    // everything it removed by the time this runs.
    ~Scene() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
        for (auto& s : statics) world->removeCollisionObject(s.get());
    }

    btCollisionObject* Static(const btVector3& at, btCollisionShape* shape) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        // Placed before being added, because Bullet computes the broadphase box on adding and does
        // not refresh it for a sleeping object.
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter);
        object->forceActivationState(ISLAND_SLEEPING);
        statics.push_back(std::move(object));
        return statics.back().get();
    }
    btRigidBody* Body(const btVector3& at, float mass, bool kinematic = false) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) box.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // The three-number quaternion is yaw, pitch and roll in radians, so bodies start slightly
        // tilted and land on edges and corners.
        body->setWorldTransform(btTransform(btQuaternion(0.1f, 0.2f, 0.0f), at));
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps Bullet from putting the body to sleep by itself while it stands still.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world->addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
};

// A pile of boxes tumbling on a floor among many static blocks, a kinematic pusher that stops for
// a while and sets off again, parked kinematic boxes, and objects leaving and entering mid-run,
// which reorders Bullet's object array. The sparse world is told when a kinematic body rests,
// two steps after it last moved, as the physics module tells it.
std::vector<btTransform> Simulate(bool sparse) {
    Scene scene(sparse);
    scene.Static(btVector3(0, -0.5f, 0), &scene.slab);
    for (int i = 0; i < 400; ++i)
        scene.Static(btVector3(-15.0f + (i % 20) * 1.5f, 0.5f, 10.0f + (i / 20) * 1.5f),
                     &scene.box);
    for (int i = 0; i < 12; ++i)
        scene.Body(btVector3((i % 4) * 0.9f, 1.0f + i * 1.1f, (i / 4) * 0.7f), 1.0f);
    btRigidBody* pusher = scene.Body(btVector3(-6, 0.6f, 0.5f), 0.0f, true);
    btRigidBody* parked = scene.Body(btVector3(2.5f, 0.5f, 1.0f), 0.0f, true);
    btRigidBody* leaving = scene.Body(btVector3(-2.0f, 0.5f, 2.5f), 0.0f, true);
    // Null for the plain world, which skips the Rest and Wake calls and changes nothing else in
    // the script.
    auto* world = dynamic_cast<engine::SparseDynamicsWorld*>(scene.world.get());
    btTransform pose = pusher->getWorldTransform();
    for (int step = 0; step < 400; ++step) {
        // The pusher goes from x = -6 to -2.4 in the first 120 steps, stands for 100, then goes on
        // to 3.0 through the pile.
        const bool pushing = step < 120 || step >= 220;
        if (pushing) {
            if (world) world->Wake(*pusher);
            pose.setOrigin(pose.getOrigin() + btVector3(0.03f, 0, 0));
            pusher->setWorldTransform(pose);
        } else if (world && step == 122) {
            // The last move is at step 119. Bullet derives a kinematic body's velocity from its
            // change of pose, so it takes a still step to bring that velocity to zero before the
            // body may rest.
            world->Rest(*pusher);
        }
        if (world && step == 2) {
            world->Rest(*parked);
            world->Rest(*leaving);
        }
        // This body leaves while resting and comes back at step 320 with no Wake or Rest in
        // between, so the sparse world must cope with a rested body being removed and added again.
        if (step == 180) scene.world->removeRigidBody(leaving);
        if (step == 100) scene.world->removeCollisionObject(scene.statics[7].get());
        if (step == 150) scene.world->removeRigidBody(scene.bodies[3].get());
        if (step == 200) scene.world->addRigidBody(scene.bodies[3].get());
        if (step == 250) scene.Static(btVector3(1, 0.5f, -2), &scene.box);
        if (step == 300) scene.world->addCollisionObject(scene.statics[7].get());
        if (step == 320) scene.world->addRigidBody(leaving);
        // With zero substeps Bullet takes one step of exactly the given length, with no leftover
        // time and no interpolation of poses.
        scene.world->stepSimulation(0.02f, 0);
    }
    std::vector<btTransform> poses;
    // Collected in order of creation, which the removals do not disturb, so index i means the same
    // body in both runs.
    for (const auto& b : scene.bodies) poses.push_back(b->getWorldTransform());
    return poses;
}

TEST(SparseDynamicsWorldTest, StepsExactlyAsBulletsOwnWorldDoes) {
    const std::vector<btTransform> plain = Simulate(false);
    const std::vector<btTransform> sparse = Simulate(true);
    ASSERT_EQ(plain.size(), sparse.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const btVector3 a = plain[i].getOrigin(), b = sparse[i].getOrigin();
        const btQuaternion qa = plain[i].getRotation(), qb = sparse[i].getRotation();
        // Compares bits, which is stricter than ==: even 0.0 against -0.0 would fail.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "body " << i << " position";
        EXPECT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0) << "body " << i << " rotation";
    }
    // Guards against an empty success, where both runs agree because nothing happened.
    EXPECT_GT(plain[0].getOrigin().distance(btVector3(0, 1, 0)), 0.1f) << "the boxes moved";
}

}  // namespace
