/*
 * Saves the language first, then tells the listener, if one is set.
 */
#include "core/GameLanguage.h"

#include "core/PrefKeys.h"

void GameLanguage::Store(const std::string& lang) {
    PrefKeys::lang.Set(lang);
    if (listener_) listener_(lang);
}
