/*
 * Looks words up in the shared localization table. GetOr asks HasKey first, and SwordLength joins
 * a label and a number, such as ": 3".
 */
#include "minigame/MiniGameTexts.h"

#include "services/LocalizationManager.h"

std::string MiniGameTexts::Get(const std::string& key) {
    return LocalizationManager::GetInstance().GetValue(key);
}

std::string MiniGameTexts::GetOr(const std::string& key, const std::string& fallback) {
    return LocalizationManager::GetInstance().HasKey(key) ? Get(key) : fallback;
}

std::string MiniGameTexts::SwordLength(int length) {
    return Get("minigame.length") + ": " + std::to_string(length);
}
