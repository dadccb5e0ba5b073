/*
 * Checks how the stored language, LocalizationManager and the localized components work together.
 * The language comes from the channel or from setLang, the manager looks keys up in the table
 * "My/lang", and captions and pictures follow a switch by the next frame. Caption() builds a scene
 * with one localized text and runs a frame, so a test can read the result at once. UseTable()
 * swaps in a table of the test's own, which the fixture puts back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/PrefKeys.h"
#include "core/StartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/LocalizationImage.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::GameObject;

class LocalizationTest : public ServicesTest {
protected:
    // Done in the destructor so that the table comes back even when an ASSERT ends the test early.
    // An empty string means UseTable() was not called and there is nothing to restore.
    ~LocalizationTest() override {
        if (!builtInTable_.empty()) ReplaceLanguageTable(builtInTable_);
    }

    // A scene with the channel services, start-up when asked, and one caption.
    engine::Text* Caption(const std::string& key, bool startUp = false,
                          LocalizationText::Fit fit = {}) {
        engine::SceneManager::RegisterScene("lang-test", [startUp](engine::Scene&) {
            engine::Resources::Instantiate("Constant");
            if (startUp) GameObject::Create("StartUp")->AddComponent<StartUp>()->FromInGame = false;
            GameObject::Create("Caption")->AddComponent<engine::Text>();
        });
        runtime.LoadSceneNow("lang-test");
        GameObject* caption = GameObject::Find("Caption");
        auto* localized = caption->AddComponent<LocalizationText>();
        // The key and the fit must be set before the frame below, which is when the component
        // fills in the text.
        localized->key = key;
        localized->fit = fit;
        // Starts the text at the smallest size, the one a caption keeps if nothing larger fits.
        // Without a width there is no fitting, and the font size is left alone.
        if (fit.width > 0.0f) caption->GetComponent<engine::Text>()->SetFontSize(fit.smallest);
        runtime.Frame();
        return caption->GetComponent<engine::Text>();
    }
    void UseTable(const std::string& text) {
        // Saves the current table before replacing it. Call this once per test: a second call
        // would save the first replacement as the built-in table.
        builtInTable_ = engine::Resources::Load<engine::TextAsset>("My/lang")->text();
        ReplaceLanguageTable(text);
    }

private:
    std::string builtInTable_;
};

TEST_F(LocalizationTest, WithoutAStoredLanguageTheChannelDecides) {
    struct {
        std::optional<std::string> channel;
        const char* lang;
        const char* title;
    } const cases[] = {
        {std::nullopt, "zh", "暂停"}, {"overseas", "en", "PAUSE"}, {"vivo", "zh", "暂停"}};
    for (const auto& c : cases) {
        // Both the manager and the stored language outlive a scene, so without clearing them the
        // second row would start from the first row's "zh".
        LocalizationManager::Reset();
        engine::PlayerPrefs::DeleteAll();
        channel::ChannelSdk::Configure(c.channel);
        EXPECT_EQ(Caption("pause.title")->text(), c.title) << c.lang;
        EXPECT_EQ(PrefKeys::lang.Get(), c.lang);
    }
}

TEST_F(LocalizationTest, AMissingKeyShowsNothingAndWarnsOncePerKey) {
    engine::Text* text = Caption("no.such.key");
    // Written after the caption has already been filled in, so the empty text below shows that the
    // component keeps refreshing it. Those repeated lookups must still add up to one warning.
    text->SetText("stale");
    runtime.RunFor(0.5);
    EXPECT_EQ(text->text(), "");
    LocalizationManager::GetInstance().GetValue("other.missing");
    EXPECT_EQ(log.Count("My/lang: no text for key \"no.such.key\""), 1);
    EXPECT_EQ(log.Count("My/lang: no text for key \"other.missing\""), 1);
}

TEST_F(LocalizationTest, ASwitchShowsAtOnceAndTheNextSceneStartTakesItBack) {
    TraceCapture trace("lang-trace");
    engine::Text* text = Caption("pause.title", true);
    EXPECT_EQ(text->text(), "暂停");
    LocalizationManager::GetInstance().setLang("en");
    runtime.Frame();
    EXPECT_EQ(text->text(), "PAUSE");
    EXPECT_EQ(PrefKeys::lang.Get(), "en");
    // The next scene's start-up writes the channel's language again: the captions follow it, as
    // the texts built in code do.
    text = Caption("pause.title", true);
    EXPECT_EQ(PrefKeys::lang.Get(), "zh");
    EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
    EXPECT_EQ(text->text(), "暂停");
    const auto lines = trace.Events("lang");
    // The first event belongs to the language set at the start, the second to setLang("en") and
    // the third to the second start-up, which goes back to "zh".
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("\"lang\":\"en\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"lang\":\"zh\""), std::string::npos);
}

TEST_F(LocalizationTest, PicturesWithWordsFollowTheLanguage) {
    // Called only for the scene it loads; the caption itself is not looked at.
    Caption("pause.title");
    // The sizes differ only to give two distinct sprites; the checks compare the sprites
    // themselves.
    auto picture = [](int size) {
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(size, size));
    };
    GameObject* badge = GameObject::Create("Badge");
    auto* image = badge->AddComponent<engine::Image>();
    auto* words = badge->AddComponent<LocalizationImage>();
    words->zh = picture(4);
    words->en = picture(8);
    runtime.Frame();
    EXPECT_EQ(image->sprite(), words->zh);
    EXPECT_EQ(words->key, "zh");
    LocalizationManager::GetInstance().setLang("en");
    runtime.Frame();
    EXPECT_EQ(image->sprite(), words->en);
    EXPECT_EQ(words->key, "en");
}

TEST_F(LocalizationTest, ADamagedTableCostsOnlyItsDamagedLines) {
    // One line is good and four are bad, each in its own way: too few fields, an empty key, a
    // repeated key and invalid UTF-8. Hence four warnings and a single entry, which keeps the text
    // of the first definition.
    UseTable("pause.title=暂停=PAUSE\nbroken line\n=x=y\npause.title=x=y\n\xFF\xFE=a=b\n");
    EXPECT_EQ(Caption("pause.title")->text(), "暂停");
    EXPECT_EQ(log.Count("My/lang line "), 4);
    EXPECT_EQ(LocalizationManager::GetInstance().dic1.size(), 1u);
}

// A narrow plate's caption: a glyph or two fill it, a long text keeps the small size it was
// built with, and a switch to a longer caption takes the size back down.
TEST_F(LocalizationTest, AButtonCaptionGrowsToItsPlateOnlyWhileItFits) {
    UseTable("b.close=X=X\nb.no=否=NO\nb.mid=车辆=SMOKE\nb.long=看视频解锁这辆车=WATCH THE VIDEO NOW\n");
    const struct {
        const char* key;
        float width;
        // The font sizes expected in each language. In the last row the two glyphs of "车辆" would
        // take the whole 40 at size 20; at the expected 16 they take 32, which leaves room at the
        // sides.
        int zh, en;
    } cases[] = {
        {"b.close", 32.0f, 14, 14},  // one glyph: as large as the plate's height allows
        {"b.no", 60.0f, 20, 20},
        {"b.mid", 80.0f, 20, 20},    // 2 ems or 3.1: both fit at the largest size
        {"b.long", 80.0f, 10, 10},   // 8 ems or more: stays at the built size
        {"b.mid", 40.0f, 16, 10},    // "SMOKE" fits at 10 only; "车辆" at 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on " + std::to_string(c.width));
        // The previous round ended in English, so Chinese has to be set again before the caption
        // is built.
        LocalizationManager::GetInstance().setLang("zh");
        // The close button has its own range, 4 to 14, while the others go from 10 to 20. That is
        // why its single glyph stops at 14.
        const bool square = c.key == std::string("b.close");
        engine::Text* text = Caption(c.key, false, {c.width, square ? 4 : 10, square ? 14 : 20});
        EXPECT_EQ(text->fontSize(), c.zh);
        LocalizationManager::GetInstance().setLang("en");
        // The same caption is measured again after the switch: "b.mid" on 40 has to shrink from 16
        // to 10, so a size once reached must not stick.
        runtime.Frame();
        EXPECT_EQ(text->fontSize(), c.en);
    }
}

}  // namespace
