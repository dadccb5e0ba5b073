/*
 * Hands its whole object to Destroy, with destroyTime as the delay.
 */
#include "core/DestroyObject.h"

void DestroyObject::Start() {
    Destroy(gameObject(), destroyTime);
}
