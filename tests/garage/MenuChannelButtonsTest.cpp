/*
 * Boots the menu on the "hw" channel and checks which channel buttons appear, both on screen and
 * in the trace, then presses the language button twice. The stored language, the button captions
 * and the totals must all change without the menu being loaded again.
 */
#include <string>

#include "channel/ChannelSdk.h"
#include "core/PrefKeys.h"
#include "services/LocalizationManager.h"
#include "tests/garage/MenuFixture.h"

namespace {

std::string CaptionOf(const char* button) {
    // Reads the label from the button's child named "Text". A missing button, child or text
    // component gives an empty string, so the comparison fails instead of the test crashing.
    engine::GameObject* object = engine::GameObject::Find(button);
    engine::Transform* caption = object ? object->transform()->Find("Text") : nullptr;
    auto* text = caption ? caption->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

}  // namespace

// The menu's channel buttons as each channel shows them, and the language switch of "hw".
TEST_F(MenuTest, TheChannelButtonsFollowTheChannelAndTheLanguageSwitchShowsAtOnce) {
    channel::ChannelSdk::Configure("hw");
    BootToMenu(4.0);  // past the health advisory such a channel shows
    ASSERT_EQ(Scene(), "Menu");
    for (const char* shown : {"btChannelReward", "btPrivacy", "btExit", "AgeBadge", "btLanguage"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char* hidden : {"btMoreGame", "btService", "btInstall", "NativeIcon"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    const auto lines = TraceLines("channelButtons");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("shown":["REWARD","YINSI","EXIT","AGE","LANG"])"), std::string::npos)
        << lines[0];
    EXPECT_EQ(CaptionOf("btLanguage"), "语言");
    // The menu starts in Chinese, so the first press gives English and the second returns to
    // Chinese; a frame follows each press before the texts are read.
    ASSERT_TRUE(Press("btLanguage"));
    runtime.Frame();
    EXPECT_EQ(PrefKeys::lang.Get(), "en");
    EXPECT_EQ(CaptionOf("btPlay"), "PLAY") << "the page's captions switch with it";
    EXPECT_EQ(TextOf("KMtext"), "Total Distance : 0.0 km") << "and so do the totals";
    ASSERT_TRUE(Press("btLanguage"));
    runtime.Frame();
    EXPECT_EQ(TextOf("Speedtext"), "最高车速 : 0 km/h");
    // The channel is set through a static call and not held by the fixture, so the choice is
    // withdrawn here before another test boots a menu.
    channel::ChannelSdk::Configure(std::nullopt);
}
