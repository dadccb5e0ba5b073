/*
 * Turns a pointer position into a colour of the wheel's picture: a press starts selecting and
 * picks at once, moves pick only until the release, and Pick hands the texel's colour to the paint
 * menu.
 */
#include "garage/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "garage/PaintArt.h"
#include "garage/PaintMenu.h"

void ColorPicker::Start() {
    image_ = GetComponent<engine::Image>();
}

void ColorPicker::OnClickDown(engine::Vector2 pointer) {
    isSelecting = true;
    Pick(pointer);
}

void ColorPicker::OnGetColor(engine::Vector2 pointer) {
    if (isSelecting) Pick(pointer);
}

void ColorPicker::Pick(engine::Vector2 pointer) {
    const engine::RectTransform* wheel = engine::RectTransform::Find(gameObject());
    const engine::Sprite* sprite = image_ ? image_->sprite().get() : nullptr;
    if (!wheel || !sprite || !sprite->texture()) return;
    const engine::Rect box = wheel->screenRect();
    // Half the width serves as radius on both axes, so the wheel's box has to be square.
    const float h = box.width * 0.5f;
    // A wheel with no size yet has no colours to offer.
    if (h <= 0.0f) return;
    engine::Vector2 d = pointer - box.position() - engine::Vector2(h, h);
    // With h = 100, an offset of (300, 0) becomes (98, 0); the length exceeds h here, so it can't
    // be zero.
    if (d.magnitude() > h) d = d / d.magnitude() * (h * 0.98f);
    if (pickerObj) pickerObj->SetPosition(box.position() + engine::Vector2(h, h) + d);
    // Maps -h..h to 0..1: with h = 100, d = (50, 0) gives a = 0.75 and b = 0.5, which is texel
    // (210, 140).
    const float a = (d.x / h + 1.0f) * 0.5f, b = (d.y / h + 1.0f) * 0.5f;
    // a = 1 would read texel 280, one past the last.
    constexpr int last = PaintArt::wheelSize - 1;
    const int x = std::clamp(static_cast<int>(std::lround(a * PaintArt::wheelSize)), 0, last);
    const int y = std::clamp(static_cast<int>(std::lround(b * PaintArt::wheelSize)), 0, last);
    if (myPaintMenu) myPaintMenu->SetColorPick(sprite->texture()->GetPixel(x, y));
}
