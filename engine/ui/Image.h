#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

class Sprite;

// A sprite (or a plain colour without one) stretched over the widget's rectangle, or partly
// filled: a progress bar, a gauge, a radial timer.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    ~Image() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0..1; values outside are clamped (a NaN reads as empty).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // One of the Origin* enumerations of the fill method, as an int.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Simple images keep the sprite's aspect ratio inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    void Draw(UiPainter& painter, const Rect& rect) override;

private:
    Rect DrawnRect(const Rect& rect) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
