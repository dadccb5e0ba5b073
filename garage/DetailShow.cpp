/*
 * Destroys the listed objects in Awake, passing over empty references.
 */
#include "garage/DetailShow.h"

void DetailShow::Awake() {
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (object) Destroy(object.get());
    }
}
