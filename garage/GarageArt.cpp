/*
 * Paints the garage's small icons in code and wraps them as sprites. Each function paints inside a
 * static initialiser, so the work happens on the first call and later calls share that same
 * sprite. The shapes of an icon are laid down in order, the later ones over the earlier.
 */
#include "garage/GarageArt.h"

#include "engine/ui/Sprite.h"
#include "hud/IconPainter.h"

namespace {

using engine::Color;

std::shared_ptr<engine::Sprite> Painted(IconPainter& painter) {
    return engine::Sprite::Create(painter.Finish());
}

}  // namespace

std::shared_ptr<engine::Sprite> GarageArt::Coin() {
    static const auto sprite = [] {
        IconPainter painter(64);
        // The 0.36 disc leaves a 0.1 wide rim of the 0.46 one; the bar is centred, as 0.44 + 0.12
        // / 2 = 0.5.
        painter.Disc({0.5f, 0.5f}, 0.46f, Color(0.85f, 0.6f, 0.05f, 1.0f))
            .Disc({0.5f, 0.5f}, 0.36f, Color(1.0f, 0.82f, 0.15f, 1.0f))
            .Box({0.44f, 0.28f, 0.12f, 0.44f}, Color(0.85f, 0.6f, 0.05f, 1.0f));
        return Painted(painter);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> GarageArt::Lock() {
    static const auto sprite = [] {
        IconPainter painter(64);
        // The ring reaches down to about 0.42 and the box up to 0.56, so the body covers the foot
        // of the ring.
        painter.Ring({0.5f, 0.62f}, 0.2f, 0.07f, Color(0.85f, 0.85f, 0.9f, 1.0f))
            .Box({0.22f, 0.12f, 0.56f, 0.44f}, Color(1.0f, 0.78f, 0.1f, 1.0f))
            .Disc({0.5f, 0.34f}, 0.06f, Color(0.2f, 0.15f, 0.05f, 1.0f));
        return Painted(painter);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> GarageArt::PointOn() {
    static const auto sprite = [] {
        IconPainter painter(32);
        painter.Disc({0.5f, 0.5f}, 0.45f, Color::white());
        return Painted(painter);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> GarageArt::PointOff() {
    static const auto sprite = [] {
        IconPainter painter(32);
        painter.Ring({0.5f, 0.5f}, 0.4f, 0.1f, Color(1.0f, 1.0f, 1.0f, 0.6f));
        return Painted(painter);
    }();
    return sprite;
}
