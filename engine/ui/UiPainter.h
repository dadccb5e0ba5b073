#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Texture2D;

// Draws one widget at a time into the draw list: takes corners in the widget's local units
// (y up, relative to its pivot), maps them to the screen and flips to the list's top-left origin.
class UiPainter {
public:
    UiPainter(UiDrawList& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}

    void SetTransform(const Affine2D& localToScreen) { toScreen_ = localToScreen; }
    const Affine2D& transform() const { return toScreen_; }
    // Screen clip in top-left pixels, or null for none.
    void SetClip(const Rect* clip);
    // Multiplies every colour's alpha (canvas groups).
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // Screen pixels per local unit that text is rasterised for (the canvas scale, leaving out
    // animated widget scales so a pulsing label does not fill the atlas with sizes).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

    // Corners in perimeter order; uvs normalised, or texels with `texelUvs`.
    void AddQuad(const std::array<Vector2, 4>& local, const std::array<Vector2, 4>& uvs,
                 const Texture2D* texture, const Color& color, bool texelUvs = false);
    void AddRect(const Rect& local, const Rect& uv, const Texture2D* texture, const Color& color);

private:
    UiDrawList& list_;
    float screenHeight_;
    Affine2D toScreen_;
    Rect clip_;
    bool clipped_ = false;
    float alpha_ = 1.0f;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace engine
