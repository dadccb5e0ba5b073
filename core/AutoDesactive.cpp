/*
 * Deactivates its object through a delayed call: 3 s requested at 0 and again at 2 hides it at 5,
 * not at 3.
 */
#include "core/AutoDesactive.h"

#include "engine/core/GameObject.h"

void AutoDesactive::SetAutoDesactivate(float time) {
    CancelInvoke();
    Invoke("Desactivate", time, &AutoDesactive::Desactivate);
}

void AutoDesactive::Desactivate() {
    gameObject()->SetActive(false);
}
