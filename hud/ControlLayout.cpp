/*
 * Computes control sizes for a device and then their rectangles, without keeping state. SizesFor
 * scales base sizes by the width ratio and adjusts them by device class; Place mirrors the bottom
 * controls for left-handed play.
 */
#include "hud/ControlLayout.h"

#include <algorithm>

namespace {

constexpr float tabletDpiBase = 164.0f;
constexpr float miniTabletDpiBase = 306.0f;
constexpr float dpiScale = 1.6f;
constexpr float mapShare = 0.7f;  // of the pad size
constexpr float guiTop = 5.0f;    // pixels below the screen's top edge

void Cap(ControlLayout::Sizes& sizes, float k, float pad, float button, float margin) {
    sizes.pad = std::min(sizes.pad, pad * k);
    sizes.button = std::min(sizes.button, button * k);
    sizes.margin = std::min(sizes.margin, margin * k);
}

}  // namespace

ControlLayout::Sizes ControlLayout::SizesFor(const Device& device) {
    const float r = device.widthRatio;
    Sizes sizes{198.0f * r, 96.0f * r, 32.0f * r};
    // At 164 dpi the factor is 1.6. With a width ratio of 2 the pad then falls from 396 to 145 *
    // 1.6 = 232 pixels; sizes already below their cap stay.
    if (device.tablet) Cap(sizes, device.dpi * dpiScale / tabletDpiBase, 145.0f, 85.0f, 32.0f);
    if (device.miniTablet)
        Cap(sizes, device.dpi * dpiScale / miniTabletDpiBase, 192.0f, 96.0f, 32.0f);
    // Comes last and replaces all three sizes, so the caps above do not count for a mini device.
    if (device.mini) sizes = Sizes{204.0f * r, 96.0f * r, 20.0f * r};
    return sizes;
}

ControlLayout::Placement ControlLayout::Place(const Sizes& sizes, float W, float H, bool leftHanded,
                                              float lift) {
    const float P = sizes.pad;
    const float B = sizes.button;
    const float M = sizes.margin;
    const float a = M / 3.5f;
    const float b = 1.35f * P;
    const float c = b / 2.7f;
    const float steer = 1.1f * P;
    // The same inset is used on both sides, so the centre area clears the steering pad by half a
    // margin for either hand.
    const float centerX = steer + 1.5f * M;
    const float map = mapShare * P;

    Placement out;
    out.leftPad = {leftHanded ? W - c - a - M : M + a, M + lift, c, 1.2f * P};
    out.rightPad = {leftHanded ? M : W - b - M, M + lift + a, b, c};
    out.steerPad = {leftHanded ? M : W - steer - M, M + lift, steer, steer};
    out.breakButton = {leftHanded ? W - c - 2.0f * M - a - B : 2.0f * M + a + c, M + lift, B, B};
    out.centerPad = {centerX, 0.35f * H, W - 2.0f * centerX, 0.5f * H};
    out.mapButton = {W - map, H - map, map, map};
    out.pause = {0.0f, guiTop, 1.5f * B, 1.5f * B};
    // The pause button ends at 1.5 B, which leaves a gap of 0.375 B.
    out.garage = {1.875f * B, guiTop, 1.5f * B, 1.5f * B};
    return out;
}
