/*
 * Computes the dashboard's pictures texel by texel from small colour functions over 0..1
 * coordinates. Paint runs such a function over the whole texture, and the functions test their
 * regions in order, so the first match, usually the rim, wins. RegisterResources hands over the
 * makers rather than finished textures.
 */
#include "hud/DashboardPictures.h"

#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "hud/IconPainter.h"

namespace {

using engine::Color;

const Color plate(0.05f, 0.08f, 0.16f, 0.8f);
const Color rim(0.55f, 0.75f, 1.0f, 0.9f);
const Color clear = Color::clear();

// A picture of `width` x `height` whose every texel says `paint` at its centre, in 0..1 units.
std::shared_ptr<engine::Texture2D> Paint(int width, int height,
                                         const std::function<Color(float u, float v)>& paint) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Half a texel is added to sample at the centre: at width 256, u runs from 0.5/256 to
            // 255.5/256.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            texture->SetPixel(x, y, paint(u, v));
        }
    }
    texture->Apply();
    return texture;
}

bool Border(float u, float v, float thickness) {
    return u < thickness * 0.2f || u > 1.0f - thickness * 0.2f || v < thickness || v > 1.0f - thickness;
}

}  // namespace

// A dark plate with a dial on its left, where the figure's label does not reach.
std::shared_ptr<engine::Texture2D> DashboardPictures::SpeedPlate() {
    return Paint(width, height, [](float u, float v) {
        if (Border(u, v, 0.08f)) return rim;
        // 5.12 is 256/50: it turns u into units of the height, so the dial is round and not
        // stretched.
        const float du = (u - 0.14f) * 5.12f;
        const float dv = v - 0.5f;
        const float r = std::sqrt(du * du + dv * dv);
        // A ring from 15 to 19 texels in radius, cut off below v = 0.42 to leave an arc a little
        // over half a circle.
        if (r < 0.38f && r > 0.3f && v > 0.42f) return Color(1.0f, 0.8f, 0.2f, 1.0f);
        if (r < 0.06f) return Color::white();
        return plate;
    });
}

// The frame leaves the window between 22.7 % and 95.7 % open: the fill shows through it.
std::shared_ptr<engine::Texture2D> DashboardPictures::FuelGauge() {
    return Paint(width, height, [](float u, float v) {
        if (Border(u, v, 0.08f)) return rim;
        // The limits are 58/256 and 245/256, so columns 58 to 244 are open. Moving them means
        // moving the fill drawn behind.
        const bool window = u > 0.2265625f && u < 0.95703125f && v > 0.22f && v < 0.78f;
        if (window) return clear;
        const bool pump = u > 0.06f && u < 0.16f && v > 0.22f && v < 0.78f;
        return pump ? Color(0.95f, 0.95f, 0.95f, 1.0f) : plate;
    });
}

std::shared_ptr<engine::Texture2D> DashboardPictures::FuelFill() {
    return Paint(width, height, [](float, float v) {
        // The colour ignores u, so all columns are alike and the shade varies with height alone.
        return Color(0.15f + 0.3f * v, 0.75f, 0.25f, 1.0f);
    });
}

std::shared_ptr<engine::Texture2D> DashboardPictures::MissionButton(bool lit) {
    const Color face = lit ? Color(1.0f, 0.55f, 0.1f, 0.95f) : plate;
    return Paint(width, width / 2, [face](float u, float v) {
        if (Border(u, v, 0.04f)) return rim;
        return face;
    });
}

void DashboardPictures::RegisterResources() {
    IconPainter::Register("hud/speedPlate", SpeedPlate);
    IconPainter::Register("hud/fuelGauge", FuelGauge);
    IconPainter::Register("hud/fuelFill", FuelFill);
    IconPainter::Register("hud/missionNormal", [] { return MissionButton(false); });
    IconPainter::Register("hud/missionActive", [] { return MissionButton(true); });
}
