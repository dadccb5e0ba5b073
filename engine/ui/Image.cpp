/*
 * Draws a widget's sprite, or a plain colour without one, as a single rectangle or as the pieces
 * built by ImageFill. The painter receives a bare texture pointer, so a sprite that is replaced or
 * outlived is first handed to UiModule to be kept for the frame.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiPainter.h"

namespace engine {

// The renderer may still draw this frame's quads of the old sprite.
Image::~Image() {
    UiModule::RetainForThisFrame(std::move(sprite_));
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ != sprite) UiModule::RetainForThisFrame(std::move(sprite_));
    sprite_ = std::move(sprite);
}

void Image::SetFillAmount(float amount) {
    // Comparisons with NaN are false, so a NaN takes the 0 branch.
    fillAmount_ = amount > 0.0f ? Mathf::Clamp01(amount) : 0.0f;
}

Rect Image::DrawnRect(const Rect& rect) const {
    // A zero height on either side would make the divisions below fail, so the rectangle is used
    // as it is.
    if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float spriteAspect = sprite_->rect().width / sprite_->rect().height;
    const float rectAspect = rect.width / rect.height;
    Rect fitted = rect;
    // The wider shape fits by width: a 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high
    // and moves by 25 to stay centred.
    if (spriteAspect > rectAspect) {
        fitted.height = rect.width / spriteAspect;
        fitted.y += (rect.height - fitted.height) * 0.5f;
    } else {
        fitted.width = rect.height * spriteAspect;
        fitted.x += (rect.width - fitted.width) * 0.5f;
    }
    return fitted;
}

void Image::Draw(UiPainter& painter, const Rect& rect) {
    const Texture2D* texture = sprite_ ? sprite_->texture() : nullptr;
    const Rect uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
    const Color color = drawColor();
    const Rect drawn = DrawnRect(rect);
    if (type_ == Type::Simple) {
        painter.AddRect(drawn, uv, texture, color);
        return;
    }
    // The fill is built inside the fitted rectangle, so its amount is a share of the drawn sprite,
    // not of the widget.
    for (const ImageFill::Piece& piece :
         ImageFill::Build(drawn, uv, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_)) {
        painter.AddQuad(piece.positions, piece.uvs, texture, color);
    }
}

}  // namespace engine
