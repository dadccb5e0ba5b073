#pragma once

// Sorts the device into tablet, small tablet or small phone and sets up the virtual screen the
// HUD is laid out in: 800 x 480 with one side stretched to the real aspect ratio.
class ScreenScale {
public:
    ScreenScale() = delete;

    // Writes Tablette, MiniTablette, Mini, screenDPI, FictifWidth, FictifHeight, WidthRatio,
    // HeightRatio and HeightRealRatio of Config from a screen of width x height pixels.
    static void Apply(int width, int height, float dpi);

private:
    static void Classify(float longSide, float dpi);
    static void FitVirtualScreen(float longSide, float shortSide);
};
