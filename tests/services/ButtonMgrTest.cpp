/*
 * Builds a scene with one button of every kind, lets ButtonMgr decide which of them the configured
 * channel shows, and presses them to check what they do. The channel and the age are static state,
 * so a test sets them before it calls Menu(), which loads the scene and runs two frames. Buttons
 * are found by the name ButtonMgr::NameOf gives, and effects are read from the log, the trace, the
 * stored language and the quit request.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "channel/ChannelSdk.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/ButtonMgr.h"
#include "services/Constant.h"
#include "services/LocalizationManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using BTN = ButtonMgr::BTN;
// Shown() walks this array, so the expected lists below must keep its order. A kind left out here
// is neither built nor checked.
constexpr BTN allButtons[] = {BTN::REWARD, BTN::MOREGAME, BTN::YINSI,   BTN::KEFU,      BTN::EXIT,
                              BTN::AGE,    BTN::LANG,     BTN::INSTALL, BTN::NATIVEICON};

class ButtonMgrTest : public ServicesTest {
protected:
    // The channel services and one button of every kind, named after it.
    void Menu() {
        // The scene is built during the load, so whatever the buttons depend on has to be
        // configured before Menu() is called.
        engine::SceneManager::RegisterScene("buttons-test", [](engine::Scene&) {
            engine::Resources::Instantiate("Constant");
            engine::Resources::Instantiate("RewardNode");
            for (BTN name : allButtons) {
                engine::GameObject* go = engine::GameObject::Create(ButtonMgr::NameOf(name));
                go->AddComponent<engine::Image>();
                ButtonMgr::Attach(go->AddComponent<engine::Button>(), name);
            }
        });
        runtime.LoadSceneNow("buttons-test");
        runtime.RunFrames(2);
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (BTN name : allButtons) {
            // A button that is gone and one that is merely inactive both count as not shown.
            const engine::GameObject* go = engine::GameObject::Find(ButtonMgr::NameOf(name));
            if (go && go->activeSelf()) shown.emplace_back(ButtonMgr::NameOf(name));
        }
        return shown;
    }
    static bool Press(BTN name) {
        auto* go = engine::GameObject::Find(ButtonMgr::NameOf(name));
        // False for a button that does not exist, so ASSERT_TRUE on the result ends a test instead
        // of letting it go on without the press.
        return go && go->GetComponent<engine::Button>()->Press();
    }
};

TEST_F(ButtonMgrTest, EachChannelShowsItsButtons) {
    using V = std::vector<std::string>;
    // No channel at all and the channel named "none" are different cases: only the second shows
    // REWARD.
    const struct {
        std::optional<std::string> channel;
        V shown;
    } cases[] = {
        {std::nullopt, V{"EXIT", "AGE"}},
        {"none", V{"REWARD", "EXIT", "AGE"}},
        {"overseas", V{"REWARD", "EXIT"}},
        {"oppo", V{"REWARD", "MOREGAME", "YINSI", "KEFU", "EXIT", "AGE"}},
        {"vivo", V{"REWARD", "YINSI", "KEFU", "EXIT", "AGE"}},
        {"hwedu", V{"REWARD", "YINSI", "KEFU", "EXIT", "AGE"}},
        {"hw", V{"REWARD", "YINSI", "EXIT", "AGE", "LANG"}},
        {"xiaomi", V{"REWARD", "YINSI", "EXIT", "AGE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel.value_or("test mode"));
        // Each round has its own capture, so the check for exactly one line concerns this round's
        // channel alone.
        TraceCapture trace("buttons-trace");
        channel::ChannelSdk::Configure(c.channel);
        Menu();
        EXPECT_EQ(Shown(), c.shown);
        const auto lines = trace.Events("channelButtons");
        ASSERT_EQ(lines.size(), 1u);
        std::string list;
        // Rebuilds the traced array: EXIT and AGE become "EXIT","AGE", with a comma before every
        // name but the first. Matching it with both brackets catches a missing, extra or misplaced
        // name.
        for (const std::string& name : c.shown) list += (list.empty() ? "\"" : ",\"") + name + "\"";
        EXPECT_NE(lines[0].find("\"shown\":[" + list + "]"), std::string::npos) << lines[0];
    }
}

TEST_F(ButtonMgrTest, TheLanguageButtonSwitchesBetweenChineseAndEnglish) {
    channel::ChannelSdk::Configure("hw");
    Menu();
    // Only "zh" leads to "en"; an unknown or empty language falls back to "zh". The "fr" row also
    // shows that the stored value decides: the row before left the manager at "zh", and a toggle
    // based on that would give "en".
    for (const auto& [from, to] : {std::pair("zh", "en"), std::pair("en", "zh"),
                                   std::pair("fr", "zh"), std::pair("", "zh")}) {
        PrefKeys::lang.Set(from);
        ASSERT_TRUE(Press(BTN::LANG));
        EXPECT_EQ(PrefKeys::lang.Get(), to) << from;
        EXPECT_EQ(LocalizationManager::GetInstance().language, to) << from;
    }
}

TEST_F(ButtonMgrTest, ChannelPagesAgeBadgeRewardAndExit) {
    channel::ChannelSdk::Configure("oppo");
    Menu();
    auto* badge = engine::GameObject::Find("AGE")->GetComponent<engine::Image>();
    ASSERT_NE(badge->sprite(), nullptr);
    // Compares texture pointers, so it relies on Load handing out the same texture for the same
    // path. No age is set in this test; 8 is the one in force without it.
    EXPECT_EQ(badge->sprite()->texture(),
              engine::Resources::Load<engine::Texture2D>("My/Textrues/8").get());
    ASSERT_TRUE(Press(BTN::KEFU));
    EXPECT_EQ(log.Count("channel: dialog 客服邮箱 service@citypatrol.example"), 1);
    ASSERT_TRUE(Press(BTN::MOREGAME));
    EXPECT_EQ(log.Count("channel: more games page"), 1);
    ASSERT_TRUE(Press(BTN::YINSI));
    EXPECT_EQ(log.Count("channel: privacy page"), 1);
    ASSERT_TRUE(Press(BTN::REWARD));
    runtime.RunFor(3.0);  // the stand-in's video plays to its end
    EXPECT_EQ(log.Count("激励回调成功"), 1);
    // Checked just before EXIT is pressed, so that the quit request below can only come from that
    // button.
    EXPECT_FALSE(runtime.quitRequested());
    ASSERT_TRUE(Press(BTN::EXIT));
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(ButtonMgrTest, AnAgeWithoutAPictureShowsNone) {
    channel::ChannelSdk::Configure("xiaomi");
    // The age has to be in place before Menu(), which picks the picture. It is static, so it is
    // put back to 8 before the checks, and a failing check cannot leave 99 behind.
    channel::ChannelSdk::SetAge(99);
    Menu();
    channel::ChannelSdk::SetAge(8);
    EXPECT_EQ(engine::GameObject::Find("AGE")->GetComponent<engine::Image>()->sprite(), nullptr);
    EXPECT_EQ(log.Count("no age badge \"My/Textrues/99\""), 1);
}

TEST_F(ButtonMgrTest, ExitQuitsInTestMode) {
    Menu();
    ASSERT_TRUE(Press(BTN::EXIT));
    EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
