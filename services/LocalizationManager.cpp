/*
 * Holds the current language and answers text lookups from the parsed table. The first GetInstance
 * constructs the object, which loads the table and settles the language from PrefKeys::lang, and
 * then starts listening to GameLanguage. Later changes come through setLang, which also writes the
 * preference, or through Follow, which does not.
 */
#include "services/LocalizationManager.h"

#include "core/ChannelInfo.h"
#include "core/GameLanguage.h"
#include "core/PrefKeys.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "engine/core/Trace.h"

LocalizationManager& LocalizationManager::GetInstance() {
    if (!instance_) {
        instance_.reset(new LocalizationManager());
        // The listener looks instance_ up on each call instead of holding a pointer, so it cannot
        // reach an object that Reset has dropped.
        GameLanguage::SetListener([](const std::string& lan) {
            if (instance_) instance_->Follow(lan);
        });
    }
    return *instance_;
}

void LocalizationManager::Reset() {
    GameLanguage::SetListener(nullptr);
    instance_.reset();
}

LocalizationManager::LocalizationManager() {
    if (const auto table = engine::Resources::Load<engine::TextAsset>(tableResource)) {
        LangTable parsed = LangTable::Parse(table->text());
        dic1 = std::move(parsed.chinese);
        dic2 = std::move(parsed.english);
    }
    // The channel's language is only a default for when nothing is stored yet.
    if (!PrefKeys::lang.Exists())
        PrefKeys::lang.Set(ChannelInfo::LanguageOf(ChannelInfo::Channel()));
    setLang(PrefKeys::lang.Get());
}

const std::string& LocalizationManager::GetValue(const std::string& key) {
    const LangTable::Texts& texts = language == chinese ? dic1 : dic2;
    if (const auto it = texts.find(key); it != texts.end()) return it->second;
    if (missingReported_.insert(key).second)
        engine::Debug::LogWarning("My/lang: no text for key \"" + key + "\"");
    // The result is a reference, so the empty text must outlive the call.
    static const std::string none;
    return none;
}

void LocalizationManager::setLang(const std::string& lan) {
    // Set before the preference is written: if that write comes back through Follow, the languages
    // are already equal and no second trace goes out.
    language = lan;
    PrefKeys::lang.Set(lan);
    engine::Trace::Emit("lang").Str("lang", lan);
}

// "lang" already holds the new value; only a change is news.
void LocalizationManager::Follow(const std::string& lan) {
    if (lan == language) return;
    language = lan;
    engine::Trace::Emit("lang").Str("lang", lan);
}
