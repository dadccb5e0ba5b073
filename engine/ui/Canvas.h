#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

// A screen-space overlay: the root of a widget tree drawn over the 3D view. Its area is the
// screen divided by the scale factor (from a CanvasScaler beside it, else its own), in canvas
// units with the origin at the bottom left. Canvases draw in ascending sort order, ties in the
// order they were created; a canvas inside another is drawn as part of it.
class Canvas final : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Used when no CanvasScaler sits beside the canvas.
    void SetScaleFactor(float scale);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas area in canvas units.
    Vector2 size() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Running root canvases in drawing order (ascending sort order, then creation).
    static std::vector<Canvas*> ActiveRootCanvases();

private:
    static std::vector<Ref<Canvas>>& Registry();

    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
