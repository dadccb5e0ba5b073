#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

// The arrow at the screen edge that points to the suspect while it is off screen. Positions are
// screen pixels with the origin at the bottom left; a target behind the camera projects
// mirrored, so its arrow goes to the opposite edge.
class ArrestBeacon : public engine::Behaviour {
public:
    static constexpr int statusLeft = 0;
    static constexpr int statusHidden = 1;
    static constexpr int statusRight = 2;
    static constexpr int statusNewTarget = -1;
    static constexpr float indicatorSize = 150.0f;  // canvas units
    static constexpr float settleSpeed = 3.0f;      // share of the way to mid-height per second

    // Index 0: the arrow at the left edge; index 2: at the right edge.
    std::vector<std::shared_ptr<engine::Sprite>> alertSpriteStatus;
    engine::Ref<engine::RectTransform> thisTransform;
    engine::Ref<engine::Image> alertImage;
    int alertStatus = statusHidden;
    engine::Ref<engine::Transform> Target;  // the suspect's marker
    engine::Ref<engine::Canvas> canvas;
    float sizeUI2 = 0.0f;  // half the indicator, pixels
    engine::Vector3 currentUiPos;

    void Awake() override;
    void Update() override;

    void InitSetTarget(engine::Transform* t);

private:
    void ShowAtEdge(int status);
};
