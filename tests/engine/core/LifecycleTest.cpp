/*
 * Pins down the order in which components are woken, started, updated, disabled and destroyed, and
 * how a scene lists and finds its objects. Recorder components append their label and callback
 * name to one shared journal, and a test compares that journal with the expected sequence after
 * driving the runtime frame by frame. The fixture empties the journal before a test; tests clear
 * it again when the set-up callbacks are not of interest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Shared by all recorders in the process, so its order is the order of the calls across objects.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { journal.push_back(label_ + ".Awake"); }
    void OnEnable() override { journal.push_back(label_ + ".OnEnable"); }
    void Start() override { journal.push_back(label_ + ".Start"); }
    void Update() override { journal.push_back(label_ + ".Update"); }
    void LateUpdate() override { journal.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

// Its negative execution order puts it ahead of a plain Recorder, even one created earlier.
class Early : public Recorder {
public:
    static constexpr int ExecutionOrder = -100;
    Early() : Recorder("early") {}
};

// Adds a component to its own object during its first Update.
class Grower : public Behaviour {
public:
    void Update() override {
        // The flag keeps the second frame from adding another recorder, which would put extra
        // Awake and OnEnable entries in the journal.
        if (!grown_) gameObject()->AddComponent<Recorder>("late");
        grown_ = true;
    }

private:
    bool grown_ = false;
};

// Instances a prefab from Awake, as the start-up component creates the player car.
class Spawner : public Behaviour {
public:
    void Awake() override {
        // The begin and end marks show whether the instance's own callbacks fall inside this Awake
        // or after it.
        journal.push_back("spawner.Awake.begin");
        spawned = Resources::Instantiate("test/spawned");
        journal.push_back("spawner.Awake.end");
    }
    GameObject* spawned = nullptr;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime runtime;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// Inside the scope nothing wakes. Afterwards Awake and OnEnable run as a pair per component, while
// Start, Update and LateUpdate each pass over both components before the next phase begins.
TEST_F(LifecycleTest, ConstructionDefersAwakeAndHonoursExecutionOrder) {
    {
        ConstructionScope scope;
        GameObject::Create("plain")->AddComponent<Recorder>("plain");
        GameObject::Create("first")->AddComponent<Early>();
        EXPECT_TRUE(journal.empty());
    }
    runtime.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Awake", "early.OnEnable", "plain.Awake",
                                                 "plain.OnEnable", "early.Start", "plain.Start",
                                                 "early.Update", "plain.Update", "early.LateUpdate",
                                                 "plain.LateUpdate"}));
}

// A component added in mid-frame is awake and enabled at once, but its Start, Update and
// LateUpdate wait for the next frame.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("g")->AddComponent<Grower>();
    runtime.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    journal.clear();
    runtime.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InstancingFromAwakeWakesTheInstanceBeforeReturning) {
    Resources::RegisterPrefab("test/spawned", [] {
        GameObject* go = GameObject::Create("Spawned");
        go->AddComponent<Recorder>("spawned");
        return go;
    });
    {
        // The spawner wakes when this scope closes, with no frame run. The prefab instance must
        // not be held back in turn, since the caller may use it as soon as Instantiate returns.
        ConstructionScope scope;
        GameObject::Create("s")->AddComponent<Spawner>();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner.Awake.begin", "spawned.Awake",
                                                 "spawned.OnEnable", "spawner.Awake.end"}));
}

TEST_F(LifecycleTest, ParentActivationCascadesOnlyOnChange) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>("child");
    journal.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The child is already inactive through its parent, so this only changes its own flag. That
    // flag then keeps it off when the parent returns, and neither call reaches the journal.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"}));
    child->SetActive(true);
    // Repeating the current state must not send a second OnEnable.
    child->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivation) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    holder->AddComponent<Recorder>("sleeper");
    EXPECT_TRUE(journal.empty());
    holder->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsSeeIt) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", go->transform());
    Ref<Recorder> recorder = child->AddComponent<Recorder>("child");
    Ref<GameObject> ref = go;
    // Gets Awake, OnEnable and Start out of the way, so the journal below holds only what follows
    // the destroy.
    runtime.Frame();
    journal.clear();

    Object::Destroy(go);
    // Until the end of the frame the reference stays valid, though Find already skips the object.
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
    runtime.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(ref, nullptr);
    // The object still lives through the rest of the frame in which it was destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Update", "child.LateUpdate", "child.OnDisable",
                                                 "child.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    Ref<GameObject> ref = GameObject::Create("timed");
    Object::Destroy(ref.get(), 0.5f);
    // The delay is 0.5 s: at 0.45 s the object is alive, at 0.55 s it is gone.
    runtime.RunFor(0.45);
    EXPECT_TRUE(ref);
    runtime.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ASceneKeepsCreationOrderThroughDestroysMovesAndNewObjects) {
    const auto names = [](const Scene& scene) {
        std::vector<std::string> out;
        for (const auto& go : scene.objects()) out.push_back(go->name());
        return out;
    };
    const auto rootNames = [](const Scene& scene) {
        std::vector<std::string> out;
        for (GameObject* go : scene.GetRootGameObjects()) out.push_back(go->name());
        return out;
    };
    Scene& scene = runtime.activeScene();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject::Create("b1", b->transform());
    GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    GameObject::Create("e");
    // Takes the child b1 along, which is why neither name shows up in the later lists.
    Object::DestroyImmediate(b);
    EXPECT_EQ(rootNames(scene), (std::vector<std::string>{"a", "c", "d", "e"}));
    Object::DestroyImmediate(d);
    GameObject::Create("f");
    EXPECT_EQ(names(scene), (std::vector<std::string>{"a", "c", "e", "f"}));
    // Moves a out of the active scene's list, yet Find still reaches it.
    SceneManager::DontDestroyOnLoad(a);
    GameObject::Create("g");
    EXPECT_EQ(names(scene), (std::vector<std::string>{"c", "e", "f", "g"}));
    EXPECT_EQ(GameObject::Find("a"), a);
    Object::DestroyImmediate(GameObject::Find("e"));
    Object::DestroyImmediate(GameObject::Find("g"));
    EXPECT_EQ(names(scene), (std::vector<std::string>{"c", "f"}));
    EXPECT_FALSE(scene.empty());
    Object::DestroyImmediate(GameObject::Find("c"));
    Object::DestroyImmediate(GameObject::Find("f"));
    EXPECT_TRUE(scene.empty());
}

TEST_F(LifecycleTest, FindPrefersActiveAndWalksPaths) {
    GameObject* hidden = GameObject::Create("Box");
    hidden->SetActive(false);
    // An inactive object is found only while no active one has the name; the second Box then wins
    // although it was created later.
    EXPECT_EQ(GameObject::Find("Box"), hidden);
    GameObject* shown = GameObject::Create("Box");
    EXPECT_EQ(GameObject::Find("Box"), shown);
    GameObject* root = GameObject::Create("Root");
    GameObject* leaf = GameObject::Create("Leaf", GameObject::Create("Mid", root->transform())->transform());
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    // A path must name each level, so leaving out Mid finds nothing.
    EXPECT_EQ(GameObject::Find("Root/Leaf"), nullptr);
}

}  // namespace
}  // namespace engine
