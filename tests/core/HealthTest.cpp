/*
 * Boots a small splash scene on a chosen channel and checks whether the advisory panel appears,
 * which language is saved and which scene follows. Boot registers and loads the scene; the tests
 * then run a frame before they read the results. A fake channel component supplies the channel
 * name and rights holder.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"

#include "core/Health.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreFixture.h"
#include "tests/core/FakeChannel.h"

namespace {

class HealthTest : public CoreTest {
protected:
    HealthTest() {
        engine::SceneManager::RegisterScene("after-splash", [](engine::Scene&) {});
        // This has to be registered before the override names it, or the splash falls back to its
        // own next scene.
        engine::SceneManager::RegisterScene("chosen-scene", [](engine::Scene&) {});
    }

    // A splash on the given channel, with the advisory panel and its "Agency" text.
    void Boot(const std::string& channel, const std::string& rightsHolder = "") {
        // The strings are captured by value because the registered builder outlives this call.
        engine::SceneManager::RegisterScene("splash-test", [channel, rightsHolder](engine::Scene&) {
            auto* fake = engine::GameObject::Create("Constant")->AddComponent<FakeChannel>();
            fake->channel = channel;
            fake->rightsHolder = rightsHolder;
            engine::GameObject* panel = engine::GameObject::Create("health");
            // The text sits under the panel, where the path health/Agency finds it.
            engine::GameObject::Create("Agency", panel->transform())->AddComponent<engine::Text>();
            auto* splash = engine::GameObject::Create("Health")->AddComponent<Health>();
            splash->health = panel;
            splash->NextScene = "after-splash";
        });
        runtime.LoadSceneNow("splash-test");
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(HealthTest, TestAndOverseasChannelsSkipTheAdvisory) {
    const struct {
        const char* channel;
        const char* lang;
    } cases[] = {{"none", "zh"}, {"overseas", "en"}, {"hwedu", "zh"}};
    for (const auto& c : cases) {
        Boot(c.channel);
        // The splash's scene goes with the load, so the panel is seen through a reference.
        engine::Ref<engine::GameObject> panel = engine::GameObject::Find("health");
        runtime.Frame();
        // Either outcome will do: the panel went with its scene, or it is still there and hidden.
        EXPECT_TRUE(!panel || !panel->activeSelf()) << c.channel;
        EXPECT_EQ(ActiveScene(), "after-splash") << c.channel;
        EXPECT_EQ(PrefKeys::lang.Get(), c.lang) << c.channel;
    }
}

TEST_F(HealthTest, OtherChannelsShowTheRightsHolderForThreeSeconds) {
    Boot("xiaomi", "Example Rights Ltd");
    runtime.Frame();
    engine::GameObject* panel = engine::GameObject::Find("health");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("health/Agency")->GetComponent<engine::Text>()->text(),
              "著作权人：Example Rights Ltd");
    EXPECT_EQ(PrefKeys::lang.Get(), "zh");
    // The change is due at about 3 s: not yet after 2.9, done after 3.1.
    runtime.RunFor(2.9);
    EXPECT_EQ(ActiveScene(), "splash-test");
    runtime.RunFor(0.2);
    EXPECT_EQ(ActiveScene(), "after-splash");
}

TEST_F(HealthTest, TheCommandLineSceneReplacesTheNextScene) {
    Health::nextSceneOverride = "chosen-scene";
    Boot("none");
    runtime.Frame();
    EXPECT_EQ(ActiveScene(), "chosen-scene");

    // A name without a registered scene is logged once and NextScene is used.
    Health::nextSceneOverride = "no-such-scene";
    Boot("none");
    runtime.Frame();
    EXPECT_EQ(ActiveScene(), "after-splash");
    EXPECT_EQ(log.Count("no scene is named \"no-such-scene\""), 1);
}

}  // namespace
