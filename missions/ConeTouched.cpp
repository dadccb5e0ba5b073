/*
 * Turns a touch by the player layer into a lost course, and ignores it outside stepInGame or when
 * no CheckMain was found above the object. Touch is virtual, so a derived obstacle can report
 * differently behind the same checks.
 */
#include "missions/ConeTouched.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "missions/CheckMain.h"
#include "world/WorldLayers.h"

void ConeTouched::Awake() {
    // The course's "Mission" object holds this one.
    myCheckmain = GetComponentInParent<CheckMain>();
}

void ConeTouched::OnTriggerEnter(engine::Collider& other) {
    if (Config::Step != Config::stepInGame) return;
    if (other.gameObject()->layer() != city::WorldLayers::kPlayer || !myCheckmain) return;
    Touch(*myCheckmain);
}

void ConeTouched::Touch(CheckMain& course) {
    course.TouchCone();
}
