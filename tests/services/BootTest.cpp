/*
 * Runs the boot scene "health" and checks where it leads, which language ends up stored and what
 * stays alive across loads. A test that depends on the channel configures it before loading,
 * because the scene acts on it from the start. The runtime is then run for a set time, and the
 * results are read from global state: the active scene, the stored preferences and
 * RewardNode::instance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "services/RewardNode.h"
#include "tests/services/ServicesFixture.h"

namespace {

class BootTest : public ServicesTest {
protected:
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(BootTest, TheSplashHandsOverToTheMenuWithTwoSceneEvents) {
    TraceCapture trace;
    runtime.LoadSceneNow("health");
    runtime.RunFor(1.0);
    EXPECT_EQ(ActiveScene(), "Menu");
    const auto scenes = trace.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes[0].find(R"("name":"health")"), std::string::npos);
    EXPECT_NE(scenes[1].find(R"("name":"Menu")"), std::string::npos);
}

TEST_F(BootTest, TheChannelChoosesTheLanguage) {
    const struct {
        std::optional<std::string> channel;
        const char* lang;
    } cases[] = {{std::nullopt, "zh"}, {"overseas", "en"}, {"xiaomi", "zh"}};
    for (const auto& c : cases) {
        // A language stored by the previous row would otherwise still be there, and the row could
        // pass or fail on it.
        engine::PlayerPrefs::DeleteAll();
        Config::Reset();
        channel::ChannelSdk::Configure(c.channel);
        runtime.LoadSceneNow("health");
        // Long enough for the slowest row: on "xiaomi" the splash is still up after 2.5 seconds,
        // as the next test checks.
        runtime.RunFor(3.5);
        EXPECT_EQ(ActiveScene(), "Menu") << c.channel.value_or("test mode");
        EXPECT_EQ(PrefKeys::lang.Get(), c.lang) << c.channel.value_or("test mode");
    }
}

TEST_F(BootTest, AChannelWithAnAdvisoryShowsItsRightsHolder) {
    channel::ChannelSdk::Configure("xiaomi");
    runtime.LoadSceneNow("health");
    runtime.Frame();
    engine::GameObject* agency = engine::GameObject::Find("Canvas/health/Agency");
    ASSERT_NE(agency, nullptr);
    EXPECT_TRUE(agency->activeInHierarchy());
    EXPECT_EQ(agency->GetComponent<engine::Text>()->text(),
              "著作权人：" + channel::ChannelSdk::getRuanZhu());
    runtime.RunFor(2.5);
    EXPECT_EQ(ActiveScene(), "health");
    runtime.RunFor(1.0);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(BootTest, OneRewardReceiverOutlivesEverySceneLoad) {
    runtime.LoadSceneNow("health");
    // The reference held across the load proves that the same object survives, and the count below
    // that the next scene leaves no second one beside it.
    engine::Ref<RewardNode> first = RewardNode::instance;
    ASSERT_TRUE(first);
    runtime.RunFor(0.5);
    runtime.LoadSceneNow("Menu");
    runtime.Frame();
    EXPECT_EQ(RewardNode::instance, first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<RewardNode>().size(), 1u);
}

}  // namespace
