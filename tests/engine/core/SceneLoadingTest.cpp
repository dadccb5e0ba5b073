#include <gtest/gtest.h>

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
        if (instance && instance.get() != this) {
            Object::Destroy(gameObject());
            return;
        }
        instance = this;
        SceneManager::DontDestroyOnLoad(gameObject());
    }
};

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
        Singleton::instance.reset();
    }
    Runtime runtime;
};

TEST_F(SceneLoadingTest, LoadReplacesSceneAndSecondSingletonRemovesItself) {
    runtime.LoadSceneNow("first");
    Singleton* first = Singleton::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SceneManager::LoadScene("second"));
    EXPECT_NE(GameObject::Find("local"), nullptr);
    runtime.Frame();
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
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
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("local"), nullptr);
    op->allowSceneActivation = true;
    runtime.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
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
    SceneManager::UnloadSceneAsync("second");
    runtime.Frame();
    EXPECT_EQ(GameObject::Find("other"), nullptr);
}

}  // namespace
}  // namespace engine
