#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

class PaintMenu;

// The colour wheel: a press picks the colour under the pointer and the handle follows while the
// pointer moves; a point outside the circle picks at 0.98 of the radius in its direction. The
// wheel's picture is read in a 280-texel space.
class ColorPicker : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> pickerObj;
    engine::Ref<PaintMenu> myPaintMenu;
    bool isSelecting = false;

    void Start() override;
    // Screen points, bottom-left pixels.
    void OnClickDown(engine::Vector2 pointer);
    void OnGetColor(engine::Vector2 pointer);
    void OnClickUp() { isSelecting = false; }

private:
    void Pick(engine::Vector2 pointer);

    engine::Ref<engine::Image> image_;
};
