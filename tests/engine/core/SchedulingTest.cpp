/*
 * Runs the runtime for set spans of time and checks which delayed calls and coroutine steps
 * happened, and in what order. The behaviours append to their own lists as they run, and the tests
 * compare those lists afterwards. Each test has a fresh runtime, and the expected values count
 * time and frames from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class Pinger : public Behaviour {
public:
    void Ping() { times.push_back(Time::time()); }
    std::vector<float> times;
};

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;
    Coroutine Run() {
        // The frame number in the entry shows whether a step ran at once or a frame later.
        steps.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        steps.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.5f};
        steps.push_back("waited");
        co_await Child();
        steps.push_back("after-child");
        co_await WaitForEndOfFrame{};
        steps.push_back("end-of-frame");
    }
    Coroutine Child() {
        steps.push_back("child");
        co_await NextFrame{};
        steps.push_back("child-done");
    }
};

class SchedulingTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(SchedulingTest, InvokeFiresAfterDelayAndRepeats) {
    auto* p = GameObject::Create("p")->AddComponent<Pinger>();
    p->Invoke("Ping", 0.1f, &Pinger::Ping);
    // Both calls share the name "Ping". Within one second they fire at 0.1, then at 0.5, 0.75 and
    // 1.0, which makes four, and the one CancelInvoke below removes whatever is left under that
    // name.
    p->InvokeRepeating("Ping", 0.5f, 0.25f, &Pinger::Ping);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    runtime.RunFor(1.0);
    ASSERT_EQ(p->times.size(), 4u);
    // A call fires in a frame and not at its exact delay, so it may be off by up to a sixtieth of
    // a second.
    EXPECT_NEAR(p->times[0], 0.1f, 1.0f / 60);
    EXPECT_NEAR(p->times[1], 0.5f, 1.0f / 60);
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking());
    runtime.RunFor(1.0);
    EXPECT_EQ(p->times.size(), 4u);
}

TEST_F(SchedulingTest, TimeScaleZeroStopsInvokesAndScaledWaits) {
    auto* p = GameObject::Create("p")->AddComponent<Pinger>();
    p->Invoke("Ping", 0.2f, &Pinger::Ping);
    Time::SetTimeScale(0.0f);
    // RunFor measures unscaled time; with scaled time stopped it would otherwise never reach its
    // end.
    runtime.RunFor(5.0);
    EXPECT_TRUE(p->times.empty());
    EXPECT_GE(Time::unscaledTime(), 5.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1.0f);
    runtime.RunFor(0.25);
    EXPECT_EQ(p->times.size(), 1u);
}

TEST_F(SchedulingTest, TimeScaleZeroStopsFixedSteps) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    runtime.RunFor(1.0);
    // Fifty steps in one second make a fixed step of 0.02 s.
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0.0f);
    runtime.RunFor(1.0);
    EXPECT_EQ(c->steps, 50);
}

TEST_F(SchedulingTest, DestroyedOwnerDropsItsCalls) {
    auto* p = GameObject::Create("p")->AddComponent<Pinger>();
    int fired = 0;
    p->Invoke("Count", 0.1f, [&fired] { ++fired; });
    Object::Destroy(p->gameObject());
    runtime.RunFor(0.5);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulingTest, CoroutineWaitsInOrder) {
    auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
    runtime.Frame();
    s->StartCoroutine(s->Run());
    // StartCoroutine runs the body up to its first co_await before it returns, so the entry is
    // there without another frame.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1"}));
    runtime.Frame();
    EXPECT_EQ(s->steps.back(), "next@2");
    // This stops 0.05 s short of the half-second wait.
    runtime.RunFor(0.45);
    EXPECT_EQ(s->steps.back(), "next@2");
    while (s->steps.back() != "child") runtime.Frame();
    // The awaited child begins in the same pass; its parent goes on in the frame the child ends.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1", "next@2", "waited", "child"}));
    // One frame resumes the child, lets the parent go on, and also reaches the end-of-frame step.
    runtime.Frame();
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1", "next@2", "waited", "child", "child-done",
                                                  "after-child", "end-of-frame"}));
}

TEST_F(SchedulingTest, DeactivationStopsCoroutines) {
    auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
    s->StartCoroutine(s->Run());
    // Deactivation ends the coroutine for good: activating the object again does not resume it, so
    // only the entry made before the first frame remains.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    runtime.RunFor(2.0);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@0"}));
}

}  // namespace
}  // namespace engine
