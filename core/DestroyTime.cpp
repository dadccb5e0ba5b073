/*
 * Starts the delay in Awake, with timeDestroy as it stands then.
 */
#include "core/DestroyTime.h"

void DestroyTime::Awake() {
    Destroy(gameObject(), timeDestroy);
}
