/*
 * Links a widget to its RectTransform and the Canvas above it, with a rectangular hit test by
 * default.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

bool Graphic::HitTest(Vector2 local, const Rect& rect) const {
    return local.x >= rect.xMin() && local.x <= rect.xMax() && local.y >= rect.yMin() &&
           local.y <= rect.yMax();
}

// An override must call this, or the widget is not added to its RectTransform.
void Graphic::Awake() {
    RectTransform::Of(gameObject())->AddGraphic(this);
}

}  // namespace engine
