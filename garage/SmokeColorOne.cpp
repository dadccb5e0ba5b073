/*
 * Derives the unlock key from the item's ID, so a changed ID reads a different flag.
 */
#include "garage/SmokeColorOne.h"

#include "core/PrefKeys.h"

std::string SmokeColorOne::UnlockKey() const {
    return PrefKeys::IapSmokeColor(std::to_string(ID));
}
