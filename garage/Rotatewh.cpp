/*
 * Copies the rotation of `wh` once a frame and leaves the object as it is without one.
 */
#include "garage/Rotatewh.h"

void Rotatewh::LateUpdate() {
    if (wh) transform()->SetRotation(wh->rotation());
}
