#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Sets the scale factor of the canvas beside it from the screen size, so layouts written for a
// reference resolution (the game's 800 × 480 virtual screen) fit every device.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // MatchWidthOrHeight blends the width and height ratios (logarithmically, by
    // matchWidthOrHeight: 0 width, 1 height); Expand keeps the whole reference area visible (the
    // smaller ratio); Shrink fills the screen with it (the larger ratio).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit for a screen of `screen` pixels. Never 0 or negative:
    // a degenerate setting falls back to 1.
    float ComputeScaleFactor(Vector2 screen) const;
    static float ScaleForScreen(Vector2 screen, Vector2 reference, ScreenMatchMode mode,
                                float match);
};

}  // namespace engine
