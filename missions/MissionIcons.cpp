/*
 * Draws the HUD's arrows in code, with coordinates as fractions of the picture and y pointing up,
 * and turns each into a sprite. Function-local statics keep the results, so a shape is painted on
 * the first call that needs it and later callers share the same sprite.
 */
#include "missions/MissionIcons.h"

#include "engine/ui/Sprite.h"
#include "hud/IconPainter.h"

namespace {

constexpr int iconSize = 64;
const engine::Color alertRed{1.0f, 0.2f, 0.12f, 1.0f};
const engine::Color radarYellow{1.0f, 0.85f, 0.15f, 1.0f};

std::shared_ptr<engine::Sprite> Paint(IconPainter& painter) {
    return engine::Sprite::Create(painter.Finish());
}

}  // namespace

std::shared_ptr<engine::Sprite> MissionIcons::RadarArrow() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        IconPainter icon(iconSize);
        icon.Polygon({{0.5f, 0.95f},
                      {0.85f, 0.4f},
                      {0.6f, 0.4f},
                      {0.6f, 0.05f},
                      {0.4f, 0.05f},
                      {0.4f, 0.4f},
                      {0.15f, 0.4f}},
                     radarYellow);
        return Paint(icon);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> MissionIcons::EdgeArrow(bool right) {
    static const std::shared_ptr<engine::Sprite> left = [] {
        IconPainter icon(iconSize);
        icon.Disc({0.55f, 0.5f}, 0.38f, alertRed)
            .Polygon({{0.08f, 0.5f}, {0.4f, 0.82f}, {0.4f, 0.18f}}, alertRed);
        return Paint(icon);
    }();
    // Mirror image of the left arrow about x = 0.5: the tip goes from 0.08 to 0.92, the disc from
    // 0.55 to 0.45. The first call paints both sides, whichever is asked for.
    static const std::shared_ptr<engine::Sprite> rightArrow = [] {
        IconPainter icon(iconSize);
        icon.Disc({0.45f, 0.5f}, 0.38f, alertRed)
            .Polygon({{0.92f, 0.5f}, {0.6f, 0.82f}, {0.6f, 0.18f}}, alertRed);
        return Paint(icon);
    }();
    return right ? rightArrow : left;
}
