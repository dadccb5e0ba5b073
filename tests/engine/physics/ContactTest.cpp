/*
 * Drops boxes into trigger volumes and onto the ground and checks which callbacks their objects
 * receive. A scene is built with the fixture's builders, a Recorder is added to each object of
 * interest, and Run steps the world while the recorders fill their lists. The tests then filter a
 * list by callback name and check counts, order and values. Recorders have to be in place before
 * Run, since a callback that came earlier is in no list.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes down the callbacks its object receives, with what the game reads in them.
struct Recorder : Behaviour {
    struct Event {
        std::string what;
        std::string other;
        int layer;
        std::string tag;
        float speed;
        int contacts;
        int frame;
    };
    std::vector<Event> events;

    void Note(const std::string& what, Collider& other, float speed = 0.0f, int contacts = 0) {
        // Name, layer and tag are copied while the callback runs, so an entry stays readable after
        // the other object has changed or been destroyed.
        events.push_back({what, other.gameObject()->name(), other.gameObject()->layer(),
                          other.gameObject()->tag(), speed, contacts, Time::frameCount()});
    }
    void OnTriggerEnter(Collider& other) override { Note("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { Note("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }
    // Speed and contact count are kept for enters alone; entries of the other callbacks hold zeros
    // there.
    void OnCollisionEnter(const Collision& c) override {
        Note("collision enter", *c.collider, c.relativeVelocity.magnitude(), c.contactCount());
    }
    void OnCollisionStay(const Collision& c) override { Note("collision stay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("collision exit", *c.collider); }

    // Returns copies in the order of arrival, and an empty vector when the callback never came.
    std::vector<Event> Of(const std::string& what) const {
        std::vector<Event> found;
        for (const Event& e : events) {
            if (e.what == what) found.push_back(e);
        }
        return found;
    }
};

// The volume gets no Rigidbody, so it stays where it is put while the bodies fall through it.
GameObject* Volume(const std::string& name, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
}

}  // namespace

TEST_F(PhysicsTest, TriggerReportsTheLayerAndTagOfWhatEnteredAndLeft) {
    GameObject* water = Volume("Water", {0, 0, 0}, {10, 2, 10});
    auto* pool = water->AddComponent<Recorder>();
    GameObject* car = Box("Player", {0, 4, 0}, {1, 1, 1});
    car->SetLayer(8);
    car->SetTag("Player");
    auto* driver = car->AddComponent<Recorder>();
    // The water spans y -1 to 1. The box's bottom starts at 3.5 and its top at 4.5, so it falls
    // 2.5 to enter and 5.5 to leave, which takes little more than a second.
    Run(2.5f);

    const auto entered = pool->Of("trigger enter");
    // An ASSERT, because the lines below index the first entry and must not run on an empty list.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].layer, 8);
    EXPECT_EQ(entered[0].tag, "Player");
    ASSERT_EQ(driver->Of("trigger enter").size(), 1u) << "the object that entered hears of it too";
    EXPECT_EQ(driver->Of("trigger enter")[0].other, "Water");
    EXPECT_GT(pool->Of("trigger stay").size(), 3u);
    EXPECT_EQ(pool->Of("trigger exit").size(), 1u) << "it fell through and out";
    EXPECT_TRUE(driver->Of("collision enter").empty())
        << "a trigger is not something to collide with";
}

TEST_F(PhysicsTest, TriggerSeesTheChildColliderAndTheBodyObjectHearsIt) {
    GameObject* water = Volume("Water", {0, 0, 0}, {10, 2, 10});
    auto* pool = water->AddComponent<Recorder>();
    GameObject* car = Box("Player", {0, 4, 0}, {1, 1, 1});
    car->SetLayer(8);
    // The sensor has no Rigidbody of its own and so belongs to the car's body. That is why the
    // Recorder on the car hears its events too.
    GameObject* sensor = GameObject::Create("Sensor", car->transform());
    sensor->SetLayer(8);
    sensor->SetTag("TopWater");
    sensor->transform()->SetLocalPosition({0, 0.6f, 0});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetSize({0.5f, 0.2f, 0.5f});
    sensorBox->SetIsTrigger(true);
    auto* driver = car->AddComponent<Recorder>();
    Run(1.5f);

    std::vector<std::string> tags;
    for (const auto& e : pool->Of("trigger enter")) tags.push_back(e.tag);
    // The car's box falls 2.5 to reach the water and the sensor on its top 3.5, so the untagged
    // box is also first in time.
    EXPECT_EQ(tags, (std::vector<std::string>{"Untagged", "TopWater"}))
        << "one enter per collider of the car, in the order they joined the world";
    EXPECT_EQ(driver->Of("trigger enter").size(), 2u);
}

TEST_F(PhysicsTest, CollisionsCallOncePerColliderPairPerStepWithTheImpactSpeed) {
    Ground();
    GameObject* cart = Box("Cart", {0, 3, 0}, {1, 0.5f, 1});
    GameObject* second = GameObject::Create("Second", cart->transform());
    // Same height and size as the cart's box, with a gap of 1 between them, so both bottoms start
    // at 2.75 and meet the ground together.
    second->transform()->SetLocalPosition({2, 0, 0});
    second->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
    auto* cartLog = cart->AddComponent<Recorder>();
    auto* groundLog = GameObject::Find("Ground")->AddComponent<Recorder>();
    Run(2.0f);

    const auto enters = cartLog->Of("collision enter");
    ASSERT_EQ(enters.size(), 2u) << "two colliders of the cart touch the ground";
    EXPECT_EQ(enters[0].frame, enters[1].frame) << "both land in the same step";
    EXPECT_NEAR(enters[0].speed, 7.0f, 0.6f)
        << "the speed before the landing, about sqrt(2 g 2.75)";
    EXPECT_GT(enters[0].contacts, 0);
    EXPECT_EQ(groundLog->Of("collision enter").size(), 2u);
    // Stays have been piling up since the landing, so the difference is checked rather than the
    // total.
    const std::size_t staysBefore = cartLog->Of("collision stay").size();
    runtime.Frame();
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(cartLog->Of("collision stay").size() - staysBefore, 2u * 2u)
        << "three frames hold two fixed steps, each with two touching pairs";

    // Thrown up at 6, the cart is still more than a metre high after 0.3 s, so both pairs have
    // parted and none has met again.
    cart->GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
    Run(0.3f);
    EXPECT_EQ(cartLog->Of("collision exit").size(), 2u);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherCollideNorTrigger) {
    Physics::IgnoreLayerCollision(8, 0);
    // Asked with the layers swapped, since the setting has to hold for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    Ground();
    auto* pool = Volume("Water", {0, 0.5f, 0}, {4, 1, 4})->AddComponent<Recorder>();
    GameObject* ghost = Box("Ghost", {0, 3, 0}, {1, 1, 1});
    ghost->SetLayer(8);
    Run(1.5f);
    EXPECT_LT(ghost->transform()->position().y, -1.0f) << "it fell through the ground";
    // Looks at the whole list, so a stray stay or exit would fail the test as well as an enter.
    EXPECT_TRUE(pool->events.empty());
    // The pair was switched off through a static call and not on the fixture's runtime, so it is
    // switched on again here.
    Physics::IgnoreLayerCollision(8, 0, false);
}

TEST_F(PhysicsTest, AHandlerMayDestroyWhatItHitWithoutHarm) {
    Ground();
    struct Breaker : Behaviour {
        void OnCollisionEnter(const Collision& c) override {
            Object::DestroyImmediate(c.gameObject);
        }
    };
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    GameObject* bomb = Box("Bomb", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
    // The bomb alone carries Breaker, so the crate lands unharmed. The bomb then falls on it,
    // destroys it, drops to the ground and destroys that as well, which is why the ground is not
    // looked up afterwards.
    bomb->AddComponent<Breaker>();
    // Makes the crate a receiver of callbacks too, so the object destroyed during a contact is one
    // that listens to it.
    crate->AddComponent<Recorder>();
    Run(3.0f);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    EXPECT_NE(GameObject::Find("Bomb"), nullptr);
}
