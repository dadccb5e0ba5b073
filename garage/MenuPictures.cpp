/*
 * Paints the menu's pictures pixel by pixel or from simple shapes, with no image files.
 * RegisterResources ties each resource name to the function that paints it. Shapes use coordinates
 * from 0 to 1 with y upwards, and later shapes cover earlier ones.
 */
#include "garage/MenuPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "hud/IconPainter.h"

namespace {

using engine::Color;

constexpr int backgroundWidth = 256;
constexpr int backgroundHeight = 128;

const Color night(0.04f, 0.07f, 0.16f, 1.0f);
const Color dusk(0.12f, 0.22f, 0.45f, 1.0f);

// Blends from a at t = 0 to b at t = 1, alpha included; t is not clamped, so callers keep it in
// that range.
Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t);
}

}  // namespace

// The open background darkens only the top and bottom bands, where the texts stand.
std::shared_ptr<engine::Texture2D> MenuPictures::Background(bool open) {
    auto texture = std::make_shared<engine::Texture2D>(backgroundWidth, backgroundHeight);
    // Stretched over the screen, a repeating picture would blend its top row into the bottom.
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    for (int y = 0; y < backgroundHeight; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(backgroundHeight - 1);
        // Zero in the middle, one at the top and bottom rows: it starts to rise beyond v = 0.275
        // and 0.725. At v = 0 it is (1 - 0.45) / 0.55 = 1, which gives an alpha of 0.85, the
        // darkest the open picture gets.
        const float edge = std::max(0.0f, std::fabs(v - 0.5f) * 2.0f - 0.45f) / 0.55f;
        Color c = Mix(night, dusk, v);
        if (open) c.a = std::min(1.0f, edge * 1.3f) * 0.85f;
        for (int x = 0; x < backgroundWidth; ++x) texture->SetPixel(x, y, c);
    }
    texture->Apply();
    return texture;
}

// A city skyline against a sky of its own colour.
std::shared_ptr<engine::Texture2D> MenuPictures::Skyline(int n) {
    const Color skies[] = {{0.95f, 0.55f, 0.25f, 1.0f}, {0.3f, 0.45f, 0.8f, 1.0f},
                           {0.55f, 0.3f, 0.6f, 1.0f}};
    IconPainter picture(128);
    // Pictures count from 1 while the colours count from 0; n must be at least 1.
    picture.Box({0.0f, 0.0f, 1.0f, 1.0f}, skies[(n - 1) % coverCount]);
    picture.Disc({0.72f, 0.7f}, 0.1f, Color(1.0f, 0.95f, 0.8f, 1.0f));
    const Color towers(0.08f, 0.09f, 0.14f, 1.0f);
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i) / 9.0f;
        // Heights stay between 0.25 and 0.6, so no tower reaches above the lower edge of the disc.
        // Multiplying by n gives each picture its own skyline, apart from the first tower.
        const float h = 0.25f + 0.35f * std::fabs(std::sin(1.7f * static_cast<float>(i * n) + 0.5f));
        picture.Box({x, 0.0f, 0.1f, h}, towers);
    }
    return picture.Finish();
}

// A police car seen from the side, lights on.
std::shared_ptr<engine::Texture2D> MenuPictures::NotificationIcon() {
    IconPainter icon(128);
    icon.Disc({0.5f, 0.5f}, 0.48f, Color(0.1f, 0.2f, 0.45f, 1.0f))
        .Box({0.18f, 0.38f, 0.64f, 0.16f}, Color::white())
        .Box({0.3f, 0.54f, 0.38f, 0.12f}, Color(0.85f, 0.9f, 1.0f, 1.0f))
        .Box({0.42f, 0.66f, 0.07f, 0.05f}, Color(1.0f, 0.15f, 0.1f, 1.0f))
        .Box({0.5f, 0.66f, 0.07f, 0.05f}, Color(0.2f, 0.4f, 1.0f, 1.0f))
        .Disc({0.32f, 0.36f}, 0.07f, Color(0.1f, 0.1f, 0.1f, 1.0f))
        .Disc({0.68f, 0.36f}, 0.07f, Color(0.1f, 0.1f, 0.1f, 1.0f));
    return icon.Finish();
}

void MenuPictures::RegisterResources() {
    IconPainter::Register("menu/background1", [] { return Background(true); });
    IconPainter::Register("menu/background2", [] { return Background(false); });
    // The number is captured by value because the loop variable is gone once the loop ends.
    for (int n = 1; n <= coverCount; ++n) IconPainter::Register(Cover(n), [n] { return Skyline(n); });
    IconPainter::Register("menu/notificationIcon", NotificationIcon);
}
