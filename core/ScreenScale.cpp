/*
 * Derives the HUD layout from the longer and shorter side of the screen, so portrait and landscape
 * give the same result. Apply turns an empty screen away first, then sets the size flags and the
 * virtual screen in Config.
 */
#include "core/ScreenScale.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "engine/core/Debug.h"

void ScreenScale::Apply(int width, int height, float dpi) {
    Config::screenDPI = dpi;
    if (width <= 0 || height <= 0) {
        // Ratios from an empty screen would be infinite and poison every HUD position.
        engine::Debug::LogWarning("screen size " + std::to_string(width) + " x " +
                                  std::to_string(height) +
                                  " is empty; keeping the 800 x 480 layout");
        return;
    }
    const float longSide = static_cast<float>(std::max(width, height));
    const float shortSide = static_cast<float>(std::min(width, height));
    Classify(longSide, dpi);
    FitVirtualScreen(longSide, shortSide);
}

void ScreenScale::Classify(float longSide, float dpi) {
    if (longSide >= 1280.0f && dpi != 0.0f) {
        // Measures the long side, not the diagonal: 1920 pixels at 320 dpi are 6 inches, a tablet.
        const float inches = longSide / dpi;
        if (inches > 5.5f) {
            Config::Tablette = true;
        } else if (inches >= 4.0f) {
            Config::MiniTablette = true;
        }
    }
    if (longSide <= 699.0f) Config::Mini = true;
}

void ScreenScale::FitVirtualScreen(float longSide, float shortSide) {
    // Wider than 1.82 keeps 480 units of height; anything squarer keeps 800 units of width.
    if (longSide / shortSide > 1.82f) {
        // 2400 x 1080 has ratio 2.22 and becomes about 1067 x 480; 1920 x 1080 has 1.78 and
        // becomes 800 x 450.
        Config::FictifWidth = 480.0f * longSide / shortSide;
    } else {
        Config::FictifHeight = 800.0f * shortSide / longSide;
    }
    // These divide by the virtual sizes, so they must follow the branch above.
    Config::WidthRatio = longSide / Config::FictifWidth;
    Config::HeightRatio = shortSide / Config::FictifHeight;
    Config::HeightRealRatio = shortSide / 480.0f;
}
