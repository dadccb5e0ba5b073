/*
 * Switches a ring between its lit and its waiting look, and reports the player car to the course
 * while the ring is lit. CheckMain decides which ring that is through startClignote and
 * stopClignote; the trigger only reads isActive.
 */
#include "missions/CheckWarn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "missions/CheckMain.h"
#include "world/WorldLayers.h"

void CheckWarn::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>()) thisRenderer = renderer->material();
    if (engine::Transform* child = transform()->Find("torusgrand")) {
        if (auto* renderer = child->gameObject()->GetComponent<engine::Renderer>())
            childRenderer = renderer->material();
    }
    Paint(color2);
    // False keeps the waiting ring visible. The reset belongs in Awake: CheckMain::Start lights
    // the first ring, and a reset in this class's Start could put it out again.
    stopClignote(false);
}

void CheckWarn::Start() {
    // The course's "Mission" object holds this one.
    myCheckmain = GetComponentInParent<CheckMain>();
}

void CheckWarn::startClignote() {
    isActive = true;
    Paint(color1);
}

void CheckWarn::stopClignote(bool desactive) {
    isActive = false;
    Paint(color2);
    gameObject()->SetActive(!desactive);
}

void CheckWarn::OnTriggerEnter(engine::Collider& other) {
    if (!isActive || other.gameObject()->layer() != city::WorldLayers::kPlayer) return;
    if (myCheckmain) myCheckmain->validCheckPoint();
}

void CheckWarn::Paint(const engine::Color& color) {
    if (thisRenderer) thisRenderer->SetColor(color);
    if (childRenderer) childRenderer->SetColor(color);
}
