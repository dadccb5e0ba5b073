/*
 * Reads "lang" afresh at each call, so a language switch needs no reset.
 */
#include "garage/GarageTexts.h"

#include "core/PrefKeys.h"

bool GarageTexts::Chinese() {
    return PrefKeys::lang.Get() == "zh";
}

std::string GarageTexts::Pick(const char* en, const char* zh) {
    return Chinese() ? zh : en;
}
