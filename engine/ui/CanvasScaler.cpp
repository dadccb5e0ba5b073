/*
 * Turns a screen size into pixels per canvas unit, from a fixed factor or from the ratios of
 * screen to reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    const float scale =
        uiScaleMode == ScaleMode::ConstantPixelSize
            ? scaleFactor
            : ScaleForScreen(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
    // Infinite, NaN, zero and negative factors become 1, because Canvas::size divides by the
    // result.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

float CanvasScaler::ScaleForScreen(Vector2 screen, Vector2 reference, ScreenMatchMode mode,
                                   float match) {
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f))
        return 1.0f;
    const float sx = screen.x / reference.x;
    const float sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps the result halfway between ratios like 2× and 0.5× at 1×.
    const float t = Mathf::Clamp01(match);
    // For a 1600 × 480 screen and an 800 × 480 reference, sx is 2 and sy is 1; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
}

}  // namespace engine
