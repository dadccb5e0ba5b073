#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "channel/ChannelSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "minigame/MiniGameContent.h"
#include "scenes/GarageSceneContent.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"
#include "tests/support/GameSession.h"

using engine::GameObject;

namespace {

// Every scene the game registers (app/GameContent.cpp); a new scene belongs here too.
constexpr const char* gameScenes[] = {"health", "Menu", "Garage", "FreeFlight", "Main", "Stage"};
// The customer-service dialog's title is the SDK's own, in Chinese on every channel.
constexpr const char* serviceTitle = "客服邮箱";

bool HoldsWide(const std::string& text) {
    for (char32_t c : engine::Utf8::Decode(text)) {
        if (engine::Utf8::IsWide(c)) return true;
    }
    return false;
}

std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    for (const engine::Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

// Every caption of every scene and prefab, in both languages.
class LanguageTest : public ::testing::Test, protected GameSession {
protected:
    // All the game's content, as the game registers it.
    LanguageTest() : GameSession(3) {
        RegisterMiniGameContent();
        RegisterGarageSceneContent();
    }

    // The table keys of every caption there is now, shown or hidden; in English, every shown
    // text that holds Chinese.
    void Look(bool english) {
        for (const auto* caption : GameObject::FindObjectsOfType<LocalizationText>(true))
            keys.insert(caption->key);
        if (!english) return;
        for (const auto* text : GameObject::FindObjectsOfType<engine::Text>()) {
            const std::string shown = text->visibleText();
            if (text->gameObject()->activeInHierarchy() && shown != serviceTitle &&
                HoldsWide(shown))
                chineseInEnglish.push_back(PathOf(text->gameObject()) + ": " + shown);
        }
    }
    void VisitScenes(bool english) {
        for (const char* scene : gameScenes) {
            // A renamed scene must not drop out of the check unnoticed.
            ASSERT_TRUE(engine::SceneManager::HasScene(scene)) << scene;
            runtime.LoadSceneNow(scene);
            // Long enough for the city's first call to come up with its texts.
            for (double t = 0.0; t < 13.0; t += 0.5) {
                runtime.RunFor(0.5);
                Look(english);
            }
        }
    }
    void VisitPrefabs(bool english) {
        for (const std::string& path : engine::Resources::PrefabPaths()) {
            // Some remove themselves at once (a second channel service, a burst that is over).
            engine::Ref<GameObject> made = engine::Resources::Instantiate(path);
            if (!made) continue;
            runtime.Frame();
            Look(english);
            if (made) GameObject::Destroy(made.get());
            runtime.Frame();
        }
    }

    std::set<std::string> keys;
    std::vector<std::string> chineseInEnglish;
};

TEST_F(LanguageTest, EveryCaptionHasTextInBothLanguagesAndEnglishShowsNoChinese) {
    for (bool english : {false, true}) {
        LocalizationManager::Reset();
        channel::ChannelSdk::Configure(english ? std::optional<std::string>("overseas")
                                               : std::nullopt);
        VisitScenes(english);
        VisitPrefabs(english);
    }
    ASSERT_GT(keys.size(), 20u);
    const LocalizationManager& table = LocalizationManager::GetInstance();
    for (const std::string& key : keys) {
        ASSERT_TRUE(table.HasKey(key)) << key;
        EXPECT_FALSE(table.dic1.at(key).empty()) << key;
        EXPECT_FALSE(table.dic2.at(key).empty()) << key;
        EXPECT_FALSE(HoldsWide(table.dic2.at(key))) << key;
    }
    EXPECT_TRUE(chineseInEnglish.empty()) << ::testing::PrintToString(chineseInEnglish);
}
