/*
 * Projects the target to the screen every frame and either hides the arrow or moves it along a
 * side edge. The image is touched only when alertStatus changes, and InitSetTarget sets a status
 * that matches no outcome, so the next Update applies its result whatever was shown before.
 */
#include "missions/ArrestBeacon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ArrestBeacon::Awake() {
    alertImage = GetComponent<engine::Image>();
    thisTransform = engine::RectTransform::Of(gameObject());
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    sizeUI2 = scale * indicatorSize * 0.5f;
}

void ArrestBeacon::InitSetTarget(engine::Transform* t) {
    Target = t;
    alertStatus = statusNewTarget;
}

void ArrestBeacon::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!Target || !camera) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(Target->position());
    const float width = static_cast<float>(engine::Screen::width());
    if (p.x > 0.0f && p.z >= 0.0f && p.x < width) {
        // Followed while the arrow is hidden, so that it appears at the height where the target
        // left the screen and eases to the middle from there.
        currentUiPos.x = p.x;
        currentUiPos.y = p.y;
        if (alertStatus != statusHidden) {
            alertStatus = statusHidden;
            if (alertImage) alertImage->SetEnabled(false);
        }
        return;
    }
    const bool rightHalf = p.x > width * 0.5f;
    const bool inFront = p.z >= 0.0f;
    // On a 1920 pixel wide screen, x = 2000 in front gives the right edge; x = 1500 behind the
    // camera gives the left.
    const int edge = rightHalf == inFront ? statusRight : statusLeft;
    currentUiPos.x = edge == statusLeft ? sizeUI2 : width - sizeUI2;
    if (alertStatus != edge) ShowAtEdge(edge);
    const float middle = static_cast<float>(engine::Screen::height()) * 0.5f;
    currentUiPos.y =
        engine::Mathf::Lerp(currentUiPos.y, middle, settleSpeed * engine::Time::deltaTime());
    if (thisTransform) thisTransform->SetPosition({currentUiPos.x, currentUiPos.y});
}

void ArrestBeacon::ShowAtEdge(int status) {
    alertStatus = status;
    if (!alertImage) return;
    alertImage->SetEnabled(true);
    if (status < static_cast<int>(alertSpriteStatus.size()))
        alertImage->SetSprite(alertSpriteStatus[status]);
}
