/*
 * Asks for scenes by name and checks when the old scene's objects go, when the new ones can be
 * found and when their behaviours wake. A load asked for through SceneManager takes effect only
 * while the runtime runs frames, so the tests alternate a request with Frame or RunFrames and then
 * look objects up by name. LoadSceneNow needs no frame and sets up the starting scene. The
 * singleton reference and the wake counters are static and outlive a test's runtime, so they must
 * be reset before they are relied on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Registered once per process, as game content is.
class Singleton : public Behaviour {
public:
    static inline Ref<Singleton> instance;
    void Awake() override {
        // When "second" is loaded after "first", its keeper finds the reference already set to
        // another object and asks for its own destruction. The early return matters: without it
        // the duplicate would replace the survivor in the reference.
        if (instance && instance.get() != this) {
            Object::Destroy(gameObject());
            return;
        }
        instance = this;
        SceneManager::DontDestroyOnLoad(gameObject());
    }
};

// Both scenes make a "keeper", so loading one after the other brings a second singleton into
// being, while "local" and "other" tell which scene is present. This runs again before each test,
// so registering a name twice must be accepted.
void RegisterScenes() {
    SceneManager::RegisterScene("first", [](Scene&) {
        GameObject::Create("keeper")->AddComponent<Singleton>();
        GameObject::Create("local");
    });
    SceneManager::RegisterScene("second", [](Scene&) {
        GameObject::Create("keeper")->AddComponent<Singleton>();
        GameObject::Create("other");
    });
}

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScenes();
        // A reference left from an earlier test could make this test's first keeper take itself
        // for a duplicate.
        Singleton::instance.reset();
    }
    Runtime runtime;
};

TEST_F(SceneLoadingTest, LoadReplacesSceneAndSecondSingletonRemovesItself) {
    runtime.LoadSceneNow("first");
    Singleton* first = Singleton::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SceneManager::LoadScene("second"));
    // LoadScene has only noted the request; the old scene stays whole until the next frame.
    EXPECT_NE(GameObject::Find("local"), nullptr);
    runtime.Frame();
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
    // The duplicate only asks to be destroyed when it wakes, so the count below is taken a frame
    // later.
    runtime.Frame();
    EXPECT_EQ(Singleton::instance.get(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<Singleton>().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
}

TEST_F(SceneLoadingTest, AsyncLoadHoldsActivation) {
    runtime.LoadSceneNow("first");
    auto op = SceneManager::LoadSceneAsync("second");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    runtime.RunFrames(10);
    // Held progress stops at 0.9 however many frames pass; the last tenth belongs to activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("local"), nullptr);
    op->allowSceneActivation = true;
    runtime.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
}

// Counts wake-ups and notes what a slice's builder finds by name.
class Woken : public Behaviour {
public:
    static inline int awoken = 0;
    static inline int destroyed = 0;
    void Awake() override { ++awoken; }
    void OnDestroy() override { ++destroyed; }
};

// The registration keeps the bare pointer, so the vector must live through each frame that can run
// a slice. A test registers again with its own vector before it loads.
void RegisterSlicedScene(std::vector<std::string>* seenBySlices) {
    SceneManager::RegisterSlicedScene("sliced", [seenBySlices] {
        // The slices run after this builder has returned, so they share ownership of the count. A
        // new load calls the builder again and starts from zero.
        auto made = std::make_shared<int>(0);
        SceneManager::Slices slices;
        for (const char* name : {"a", "b", "c", "d"}) {
            slices.push_back([name, made, seenBySlices](Scene&) {
                GameObject::Create(name)->AddComponent<Woken>();
                ++*made;
                // What a plain load would see: this scene's own objects, not the old scene's.
                const bool oldSeen = GameObject::Find("local") != nullptr;
                // The first slice creates "a" before it looks, so it finds its own object too.
                const bool ownSeen = GameObject::Find("a") != nullptr;
                // The second slice, for instance, records "b+a#2": its name, its own scene's "a"
                // found, and two slices run so far.
                seenBySlices->push_back(std::string(name) + (ownSeen ? "+a" : "") +
                                        (oldSeen ? "+local" : "") + "#" + std::to_string(*made));
            });
        }
        return slices;
    });
}

TEST_F(SceneLoadingTest, AsyncLoadBuildsASliceAFrameUnseenAndUnwokenUntilActivated) {
    std::vector<std::string> seen;
    RegisterSlicedScene(&seen);
    Woken::awoken = Woken::destroyed = 0;
    runtime.LoadSceneNow("first");
    auto op = SceneManager::LoadSceneAsync("sliced");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        runtime.Frame();
        progress.push_back(op->progress());
        EXPECT_EQ(GameObject::Find("a"), nullptr) << "frame " << i;
        EXPECT_TRUE(GameObject::FindObjectsOfType<Woken>(true).empty());
    }
    // The four slices share the first 0.9, so each adds 0.225. The fourth frame reaches 0.9 and
    // the two after it wait there.
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(seen, (std::vector<std::string>{"a+a#1", "b+a#2", "c+a#3", "d+a#4"}));
    EXPECT_EQ(Woken::awoken, 0);
    EXPECT_NE(GameObject::Find("local"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");

    op->allowSceneActivation = true;
    runtime.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // The four behaviours wake together in the activating frame, not as their slices are built.
    EXPECT_EQ(Woken::awoken, 4);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("d"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "sliced");

    seen.clear();
    SceneManager::LoadScene("sliced");
    runtime.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"a+a#1", "b+a#2", "c+a#3", "d+a#4"}))
        << "a plain load runs the same slices at once";
    EXPECT_EQ(Woken::awoken, 8);
}

TEST_F(SceneLoadingTest, AnAbandonedLoadGoesUnwokenAndLeavesTheSceneAlone) {
    std::vector<std::string> seen;
    RegisterSlicedScene(&seen);
    Woken::awoken = Woken::destroyed = 0;
    runtime.LoadSceneNow("first");
    auto op = SceneManager::LoadSceneAsync("sliced");
    op->allowSceneActivation = false;
    // Two frames build two of the four slices, so the load is dropped half built.
    runtime.RunFrames(2);
    SceneManager::AbandonLoad(op);
    // Releasing the hold afterwards must not revive the load: the slice count stays at two and the
    // operation never reports done.
    op->allowSceneActivation = true;
    runtime.RunFrames(4);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Woken::awoken, 0);
    // Objects that never woke get no OnDestroy either when they are dropped.
    EXPECT_EQ(Woken::destroyed, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");

    auto held = SceneManager::LoadSceneAsync("sliced");
    held->allowSceneActivation = false;
    runtime.RunFrames(3);
    // A runtime that ends with a load still held drops it the same way.
}

TEST_F(SceneLoadingTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
}

TEST_F(SceneLoadingTest, AdditiveLoadKeepsTheActiveScene) {
    runtime.LoadSceneNow("first");
    SceneManager::LoadScene("second", LoadSceneMode::Additive);
    runtime.Frame();
    EXPECT_NE(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
    // Unloading, like loading, is a request that the next frame carries out.
    SceneManager::UnloadSceneAsync("second");
    runtime.Frame();
    EXPECT_EQ(GameObject::Find("other"), nullptr);
}

}  // namespace
}  // namespace engine
