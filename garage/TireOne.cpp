/*
 * Derives a tyre's unlock key from its ID as decimal text.
 */
#include "garage/TireOne.h"

#include "core/PrefKeys.h"

std::string TireOne::UnlockKey() const {
    return PrefKeys::IapTire(std::to_string(ID));
}
