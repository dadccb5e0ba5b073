#pragma once

#include <memory>
#include <set>
#include <string>

#include "services/LangTable.h"

// The language of the table's texts and the table itself ("My/lang"), made on first use. The
// language follows "lang": a switch (setLang) stores it there, and each scene start, which
// writes the channel's language into "lang" again, is taken over too, so that one language is
// on screen at a time.
class LocalizationManager {
public:
    static constexpr const char* chinese = "zh";
    static constexpr const char* english = "en";
    static constexpr const char* tableResource = "My/lang";

    std::string language = chinese;
    LangTable::Texts dic1;  // key -> Chinese
    LangTable::Texts dic2;  // key -> English

    static LocalizationManager& GetInstance();
    // The instance when it has been made, else null; nothing is made.
    static LocalizationManager* existing() { return instance_.get(); }
    // Drops the instance, as a new process would start (tests).
    static void Reset();

    // The text of `key` in the current language; empty, with one warning per key and process,
    // when the table has none.
    const std::string& GetValue(const std::string& key);
    // Switches the language and stores it under "lang".
    void setLang(const std::string& lan);
    // Whether the table has `key` (in both languages: the parser keeps them together).
    bool HasKey(const std::string& key) const { return dic1.contains(key); }

private:
    LocalizationManager();
    void Follow(const std::string& lan);

    static inline std::unique_ptr<LocalizationManager> instance_;
    std::set<std::string, std::less<>> missingReported_;
};
