#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class RectTransform;
class UiPainter;

// Base of every visible widget: a colour (with alpha) and whether it catches pointers. It draws
// while it is enabled on an active object under an active canvas.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // Laid over the colour by a Selectable (pressed or disabled look).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    Color drawColor() const { return color_ * tint_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Emits the widget's quads; `rect` is its rectangle in local units (see RectTransform).
    virtual void Draw(UiPainter& painter, const Rect& rect) = 0;
    // Whether a pointer at `local` (inside `rect`) hits the widget.
    virtual bool HitTest(Vector2 local, const Rect& rect) const;

    void Awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
